#pragma once
#include "engine/events/Channel.h"

namespace tagalong {

// Raised when the start screen's loading bar has filled.
struct AppStartScreenEvents {
    static constexpr const char* HUB = "AppStartScreenEvents";

    static inline engine::Channel<> AppLoadingEndedEvent{HUB, "AppLoadingEndedEvent"};
};

}  // namespace tagalong
