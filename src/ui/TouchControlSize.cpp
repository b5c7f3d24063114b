#include "ui/TouchControlSize.h"

#include "core/GameData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/EngineContext.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"

namespace tagalong {

void TouchControlSize::OnStart() {
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    if (!rect) return;
    _size = rect->sizeDelta;
    _position = rect->anchoredPosition;
    Apply(static_cast<int>(GameData::Of(*GetScene()).TouchControlSize()));
    _listener = GetScene()->Context().Prefs().AddListener([this](std::string_view key, const nlohmann::json& value) {
        if (key != GameData::CONTROL_SIZE_KEY) return;
        Apply(value.is_number_integer() && value >= 0 && value <= 2 ? value.get<int>()
                                                                   : static_cast<int>(GameData::ControlSize::Medium));
    });
}

void TouchControlSize::OnTeardown() {
    if (_listener >= 0) GetScene()->Context().Prefs().RemoveListener(_listener);
    _listener = -1;
}

void TouchControlSize::Apply(int size) {
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    if (!rect) return;
    _scale = SCALES[size];
    rect->sizeDelta = _size * _scale;
    rect->anchoredPosition = _position * _scale;
}

}  // namespace tagalong
