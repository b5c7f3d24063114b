/*
 * Keeps the table from identifier to screen and the record of the current and previous
 * identifiers. ReadFields fills the list, Initialize builds the table from it, and opening or
 * closing then goes through ScreenToOpen, which leaves everything unchanged for an unknown
 * identifier.
 */
#include "ui/UIManagerAbstract.h"

#include "engine/gui/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Fields.h"

namespace tagalong {

void UIManagerAbstract::ReadFields(engine::Fields& fields) {
    _authoredIn = fields.File();
    fields.Read("CanvasRect", CanvasRect);
    fields.Read("Screens", Screens);
    for (size_t i = 0; i < Screens.size(); ++i)
        if (!Screens[i]) fields.Fail("Screens[" + std::to_string(i) + "]", "expected a screen's object");
}

void UIManagerAbstract::Initialize() {
    _screensByIdDictionary.clear();
    for (size_t i = 0; i < Screens.size(); ++i) {
        Screen* screen = Screens[i].Get();
        if (!screen) continue;   // destroyed since it was authored
        // The table holds positions in Screens, so that list must keep its order afterwards. A
        // second use of an identifier is not added: with Menu, Game, Menu, position 2 fails and
        // the message names the screen at position 0.
        auto [at, added] = _screensByIdDictionary.emplace(screen->ScreenId, static_cast<int>(i));
        if (!added)
            throw engine::ContentError(
                _authoredIn, Owner().Name(), "Screens[" + std::to_string(i) + "]",
                "screen '" + screen->Owner().Name() + "' carries ScreenId " + ScreenIdName(screen->ScreenId) +
                    ", which screen '" + Screens[static_cast<size_t>(at->second)]->Owner().Name() + "' carries already");
        screen->Initialize();
        // Switched off directly instead of through Exit, so neither the observer nor a close
        // callback is told.
        screen->Owner().SetActive(false);
    }
}

Screen* UIManagerAbstract::GetScreenById(tagalong::ScreenId screenId) const {
    auto it = _screensByIdDictionary.find(screenId);
    if (it == _screensByIdDictionary.end()) return nullptr;
    return Screens[static_cast<size_t>(it->second)].Get();
}

Screen* UIManagerAbstract::ScreenToOpen(tagalong::ScreenId screenId, const char* operation) const {
    Screen* screen = GetScreenById(screenId);
    if (!screen)
        engine::Log::Error(std::string("[UIManager] ") + operation + ": no screen carries ScreenId " +
                           ScreenIdName(screenId));
    return screen;
}

Screen* UIManagerAbstract::CurrentScreen() const {
    Screen* screen = GetScreenById(_currentScreenId);
    return screen && screen->IsScreenOpened() ? screen : nullptr;
}

void UIManagerAbstract::OpenScreen(tagalong::ScreenId screenId, bool closeOther) {
    Screen* screen = ScreenToOpen(screenId, "OpenScreen");
    if (!screen) return;
    // Both identifiers change before Enter, so code run by the entry already reads the new state:
    // from AppStart to Menu, previous is AppStart and current is Menu.
    _previousScreenId = _currentScreenId;
    _currentScreenId = screenId;
    screen->Enter();
    if (!closeOther) return;
    // The new screen is entered first, so its entry runs while the old one is still open.
    for (const auto& other : Screens)
        if (other && other->ScreenId != screenId && other->IsScreenOpened()) other->Exit();
}

void UIManagerAbstract::CloseScreen(tagalong::ScreenId screenId, tagalong::ScreenId openScreenId) {
    Screen* screen = ScreenToOpen(screenId, "CloseScreen");
    if (!screen) return;
    // Both screens are looked up before either changes, so an unknown next screen leaves the first
    // one open.
    Screen* next = openScreenId == tagalong::ScreenId::None ? nullptr : ScreenToOpen(openScreenId, "CloseScreen");
    if (openScreenId != tagalong::ScreenId::None && !next) return;
    screen->Exit();
    if (next) {
        _currentScreenId = openScreenId;
        _previousScreenId = screenId;
        next->Enter();
    } else {
        // Nothing is entered here. Closing Menu with AppStart as previous makes AppStart current,
        // and CurrentScreen() gives null while AppStart is closed.
        _currentScreenId = _previousScreenId;
        _previousScreenId = screenId;
    }
}

}  // namespace tagalong
