#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace engine {

class Scene;

// The named axes and buttons the game reads ("Horizontal", "Jump"), one set per scene. Every frame
// each source (keyboard, controllers, an input script) feeds what it holds; an axis reads the fed
// value of largest magnitude, a button is held while any source holds it. It takes no stage of the
// frame itself: whoever opens the frame's input (the event pump, InputFrame) calls OpenFrame.
class Input : public EngineSystem {
public:
    static constexpr const char* HORIZONTAL = "Horizontal";
    static constexpr const char* JUMP = "Jump";
    static constexpr const char* BACK = "Back";   // Escape, a phone's back key: the open screen's way back
    static constexpr const char* VERTICAL = "Vertical";   // menus only: up +1, down -1
    static constexpr const char* SUBMIT = "Submit";       // menus only: Enter, Space, a controller's south button

    // The scene's input, added to it on first use.
    static Input& Of(Scene& scene);

    float GetAxis(std::string_view name);
    bool GetButton(std::string_view name);       // held
    bool GetButtonDown(std::string_view name);   // went down this frame

    // Sources call these between OpenFrame and the frame's callbacks.
    void FeedAxis(std::string_view name, float value);
    void FeedButton(std::string_view name, bool held);
    // A key that went down this frame, by its name ("Left", "Space", "P"), for binding keys; the
    // last one fed wins. "" when none did, or while input is held.
    void FeedKeyPressed(std::string_view keyName);
    const std::string& KeyPressed();
    void OpenFrame();   // called once per frame before the sources feed
    // While held (something covers the game), every axis reads 0 and no button is held or went
    // down; the sources go on feeding, and what they hold counts again once the hold ends.
    void SetHeld(bool held);
    bool Held() const { return _held; }

private:
    struct Axis {
        std::string name;
        float value = 0, fed = 0;
    };
    struct Button {
        std::string name;
        bool held = false, wasHeld = false, fed = false;
    };
    Axis& AxisNamed(std::string_view name);
    Button& ButtonNamed(std::string_view name);
    void Resolve();
    std::vector<Axis> _axes;
    std::vector<Button> _buttons;
    std::string _fedKey, _pressedKey;
    bool _resolved = true;
    bool _held = false;
};

}  // namespace engine
