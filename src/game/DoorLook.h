#pragma once
#include <vector>

#include "engine/render/Renderable.h"
#include "engine/scene/Ref.h"
#include "characters/Decoration.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace tagalong {

class DoorController;

// The door's opening: when it opens, a few frames of the leaf swinging in before the open sprite
// the door controller chose, then a soft pulsing glow behind the arch for as long as the door
// shows that sprite. Frames and glow take the palette of that sprite. Whatever else changes the
// door's sprite meanwhile (everyone in, a new theme) wins: the frames stop and the glow fades.
class DoorLook : public engine::Renderable {
public:
    std::vector<const engine::Sprite*> OpeningFrames;
    float FrameSeconds = 0.08f;
    const engine::Sprite* Glow = nullptr;
    float GlowSeconds = 0.5f;    // to come up fully, and to fade
    float PulseSeconds = 2;      // one breath of the glow

    bool IsOpening() const { return _opening; }
    float GlowStrength() const { return _glow; }   // 0 to 1, before the pulse
    void ReadFields(engine::Fields& fields) override;
    void DrawWorld(engine::Renderer& renderer, const engine::View& view) override;

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
    // Also before every drawing: the frame after the door opened never shows it already open.
    void OnFrame() override { Follow(); }

private:
    void Follow();
    void PlayFrames(engine::SpriteRenderer& renderer);

    engine::Ref<DoorController> _door;
    engine::Ref<engine::SpriteRenderer> _renderer;
    PaletteMatch _palette;
    const engine::Sprite* _openSprite = nullptr;   // what the door controller showed on opening
    const engine::Sprite* _shown = nullptr;        // the frame this component put on the door last
    bool _isOpen = false;
    bool _opening = false;
    float _age = 0;    // since the door opened
    float _glow = 0;
};

}  // namespace tagalong
