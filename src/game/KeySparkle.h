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

class ClaimKeyCommand;

// A burst of stars around a key as it is claimed, once, in the palette the key is drawn in. The
// stars go with the key as it flies to its claimer: that is where the eye follows.
class KeySparkle : public engine::Renderable {
public:
    std::vector<const engine::Sprite*> Frames;
    float FrameSeconds = 0.08f;

    bool IsSparkling() const { return _age >= 0 && _age < Lifetime(); }
    void ReadFields(engine::Fields& fields) override;
    void DrawWorld(engine::Renderer& renderer, const engine::View& view) override;

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override { Follow(); }   // a claim made in this frame's steps shows in it

private:
    void Follow();
    float Lifetime() const { return static_cast<float>(Frames.size()) * FrameSeconds; }

    engine::Ref<ClaimKeyCommand> _key;
    engine::Ref<engine::SpriteRenderer> _keySprite;
    PaletteMatch _palette;
    float _age = -1;   // below zero until the claim
};

}  // namespace tagalong
