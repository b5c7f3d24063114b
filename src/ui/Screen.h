#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "ui/IScreen.h"
#include "ui/ScreenId.h"

namespace engine {
class MusicTrack;
}

namespace tagalong {

// The base of every screen: a component on the screen's own object under the UI canvas. An open
// screen has its object active, a closed one inactive; only the screen manager opens and closes
// them. Initialize runs once, when the manager registers the screen, and makes the screen's
// subscriptions for the whole process.
class Screen : public engine::Component, public IScreen {
public:
    // Told of every entry and exit of every screen; it must change nothing (the trace uses it).
    using Observer = std::function<void(tagalong::ScreenId id, bool entered)>;
    static void SetObserver(Observer observer) { Observers() = std::move(observer); }

    tagalong::ScreenId ScreenId = tagalong::ScreenId::None;
    const engine::MusicTrack* Music = nullptr;   // played from the screen's entry on; none keeps what plays

    const Callback& OpenScreenEvent() const final { return _openScreenEvent; }
    void SetOpenScreenEvent(Callback callback) final { _openScreenEvent = std::move(callback); }
    const Callback& CloseScreenEvent() const final { return _closeScreenEvent; }
    void SetCloseScreenEvent(Callback callback) final { _closeScreenEvent = std::move(callback); }

    void Initialize() override;
    // Overrides call the base first, then do their own entry or exit work.
    void Enter() override;
    void Exit() override;
    bool IsScreenOpened() const final { return _isEntered; }

    // The way back (Escape, a phone's back key) while this screen is the current one.
    virtual void OnBack() {}

    void ReadFields(engine::Fields& fields) override;

protected:
    virtual void SetListeners() {}
    virtual const engine::MusicTrack* ScreenMusic() const { return Music; }

private:
    static Observer& Observers() {
        static Observer observer;
        return observer;
    }

    Callback _openScreenEvent;
    Callback _closeScreenEvent;
    bool _isEntered = false;
};

}  // namespace tagalong
