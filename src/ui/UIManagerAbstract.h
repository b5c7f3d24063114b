#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ToSingleton.h"
#include "engine/scene/Ref.h"
#include "ui/Screen.h"
#include "ui/ScreenId.h"

namespace engine {
class RectTransform;
}

namespace tagalong {

// Registers the screens of the interface by identifier, switches them all off, and from then on
// opens and closes them by identifier. Screens never show or hide one another: they ask here.
class UIManagerAbstract : public ToSingleton<UIManagerAbstract> {
public:
    engine::Ref<engine::RectTransform> CanvasRect;   // the canvas's rect: the finish text reads its width
    std::vector<engine::Ref<tagalong::Screen>> Screens;   // each identifier once

    // Registers, initializes and switches off every screen, in list order. Two screens with one
    // identifier are a content error.
    virtual void Initialize();

    // None when no screen carries the identifier (or, typed, when that screen is another type).
    Screen* GetScreenById(tagalong::ScreenId screenId) const;
    template <class T>
    T* GetScreenById(tagalong::ScreenId screenId) const {
        return dynamic_cast<T*>(GetScreenById(screenId));
    }

    // Enters the screen (again, if it is open already) and then, with closeOther, exits every other
    // open screen in list order.
    void OpenScreen(tagalong::ScreenId screenId, bool closeOther);
    // Exits the screen and enters `openScreenId`; with None it only goes back in the bookkeeping.
    void CloseScreen(tagalong::ScreenId screenId, tagalong::ScreenId openScreenId = tagalong::ScreenId::None);

    tagalong::ScreenId CurrentScreenId() const { return _currentScreenId; }
    tagalong::ScreenId PreviousScreenId() const { return _previousScreenId; }
    // The current screen, if it is open.
    Screen* CurrentScreen() const;

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnCreate() override { Initialize(); }

private:
    // The screen of a known identifier; an unknown one is reported once per call and gives none.
    Screen* ScreenToOpen(tagalong::ScreenId screenId, const char* operation) const;

    std::map<tagalong::ScreenId, int> _screensByIdDictionary;
    tagalong::ScreenId _currentScreenId = tagalong::ScreenId::None;
    tagalong::ScreenId _previousScreenId = tagalong::ScreenId::None;
    std::string _authoredIn;   // the template file, for content errors found at initialization
};

}  // namespace tagalong
