#pragma once
#include <cstdint>

#include "engine/gui/IPointerHandler.h"
#include "engine/scene/Component.h"

namespace engine {
struct Sprite;
}

namespace tagalong {

// One of the on-screen controls. A finger that touches it or slides onto it starts its action on
// the game screen's control channels, lifting or sliding off stops it, so a thumb can roll from
// one move control to the other. The mouse counts only while its button is down: hovering over a
// control does nothing. While held, the image beside it shows `pressedSprite`.
class ControlButton : public engine::Component, public engine::IPointerHandler {
public:
    enum class Control { MoveLeft, MoveRight, Jump };

    Control control = Control::MoveLeft;
    const engine::Sprite* pressedSprite = nullptr;

    bool IsHeld() const { return _heldBy != 0; }

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnDisable() override;

private:
    void Start(int pointerId);
    void Stop(int pointerId);
    void RefreshLook();

    uint32_t _heldBy = 0;   // one bit per pointer on the control: the mouse, then each finger
};

}  // namespace tagalong
