#pragma once
#include "engine/scene/Ref.h"
#include "ui/Screen.h"

namespace engine {
class Button;
}

namespace tagalong {

// The online screen, a placeholder until online play exists. Its back button and the way back
// return to the menu.
class OnlineScreen : public Screen {
public:
    engine::Ref<engine::Button> OnlineBackButton;

    void OnBack() override;

    void ReadFields(engine::Fields& fields) override;

protected:
    void SetListeners() override;
};

}  // namespace tagalong
