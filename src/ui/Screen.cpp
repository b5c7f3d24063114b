#include "ui/Screen.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Sounds.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace tagalong {

void Screen::Initialize() { SetListeners(); }

void Screen::Enter() {
    _isEntered = true;
    Owner().SetActive(true);
    if (Observers()) Observers()(ScreenId, true);
    if (const engine::MusicTrack* music = ScreenMusic()) engine::PlayMusic(*this, music);
    if (_openScreenEvent) _openScreenEvent();
}

void Screen::Exit() {
    _isEntered = false;
    Owner().SetActive(false);
    if (Observers()) Observers()(ScreenId, false);
    if (_closeScreenEvent) _closeScreenEvent();
}

void Screen::ReadFields(engine::Fields& fields) {
    ReadScreenId(fields, "ScreenId", ScreenId);
    fields.Read("Music", Music);
}

}  // namespace tagalong
