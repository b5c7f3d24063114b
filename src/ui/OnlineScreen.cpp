#include "ui/OnlineScreen.h"

#include "engine/gui/Button.h"
#include "engine/scene/Fields.h"
#include "ui/UIManagerAbstract.h"

namespace tagalong {

void OnlineScreen::SetListeners() {
    OnlineBackButton->onClick.AddListener(*this, [this] { OnBack(); });
}

void OnlineScreen::OnBack() {
    if (UIManagerAbstract* ui = UIManagerAbstract::Instance(GetScene())) ui->OpenScreen(tagalong::ScreenId::Menu, true);
}

void OnlineScreen::ReadFields(engine::Fields& fields) {
    Screen::ReadFields(fields);
    fields.Read("OnlineBackButton", OnlineBackButton);
    // SetListeners uses the button unchecked, so its absence is reported while the fields are
    // read.
    if (!OnlineBackButton) fields.Fail("OnlineBackButton", "the online screen needs its way back to the menu");
}

}  // namespace tagalong
