#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named axes and buttons the game reads ("Horizontal", "Jump"). Every frame each source
// (keyboard, controllers, an input script) feeds what it holds; an axis reads the fed value of
// largest magnitude, a button is held while any source holds it.
class Input {
public:
    static constexpr const char* HORIZONTAL = "Horizontal";
    static constexpr const char* JUMP = "Jump";
    static constexpr const char* BACK = "Back";   // Escape, a phone's back key: the open screen's way back
    static constexpr const char* VERTICAL = "Vertical";   // menus only: up +1, down -1
    static constexpr const char* SUBMIT = "Submit";       // menus only: Enter, Space, a controller's south button

    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);       // held
    static bool GetButtonDown(std::string_view name);   // went down this frame

    // Sources call these between BeginFrame and the frame's callbacks.
    static void FeedAxis(std::string_view name, float value);
    static void FeedButton(std::string_view name, bool held);
    // A key that went down this frame, by its name ("Left", "Space", "P"), for binding keys; the
    // last one fed wins. "" when none did, or while input is held.
    static void FeedKeyPressed(std::string_view keyName);
    static const std::string& KeyPressed();
    static void BeginFrame();   // called once per frame before the sources feed
    // While held (something covers the game), every axis reads 0 and no button is held or went
    // down; the sources go on feeding, and what they hold counts again once the hold ends.
    static void SetHeld(bool held);
    static bool Held() { return _held; }
    static void Reset();

private:
    struct Axis {
        std::string name;
        float value = 0, fed = 0;
    };
    struct Button {
        std::string name;
        bool held = false, wasHeld = false, fed = false;
    };
    static Axis& AxisNamed(std::string_view name);
    static Button& ButtonNamed(std::string_view name);
    static std::vector<Axis>& Axes();
    static std::vector<Button>& Buttons();
    static void Resolve();
    static std::string& FedKey();
    static std::string& PressedKey();
    static inline bool _resolved = true;
    static inline bool _held = false;
};

}  // namespace engine
