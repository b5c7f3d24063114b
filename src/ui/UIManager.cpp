#include "ui/UIManager.h"

#include "core/AppStartScreenEvents.h"
#include "core/ThemeEvents.h"
#include "engine/input/Input.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneObject.h"

namespace tagalong {

void UIManager::Initialize() {
    UIManagerAbstract::Initialize();
    for (tagalong::ScreenId needed : {ScreenId::AppStart, ScreenId::Menu, ScreenId::Game, ScreenId::Online, ScreenId::Levels})
        if (!GetScreenById(needed))
            throw engine::ContentError(std::string("the interface '") + Owner().Name() + "' has no screen with ScreenId " +
                                       ScreenIdName(needed) + " among its Screens");
    OpenScreen(ScreenId::AppStart, true);
    AppStartScreenEvents::AppLoadingEndedEvent.Subscribe<&UIManager::OnAppLoaded>(this);
    ThemeEvents::ThemeSwitchedEvent.Subscribe<&UIManager::OnThemeSwitched>(this);
}

void UIManager::OnAppLoaded() { OpenScreen(ScreenId::Menu, true); }

void UIManager::OnThemeSwitched(const ThemeDef*) {}

void UIManager::OnFrame() {
    if (!engine::Input::Of(*GetScene()).GetButtonDown(engine::Input::BACK)) return;
    if (Screen* screen = CurrentScreen()) screen->OnBack();
}

}  // namespace tagalong
