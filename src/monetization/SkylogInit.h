#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "core/ToSingleton.h"
#include "engine/events/Channel.h"

namespace tagalong {

// Starts the analytics and crash-reporting SDK when the app starts: the SDK checks and mends what it
// depends on, then crash collection and analytics collection go on, the app-open event is logged and
// the session timeout is set. The SDK hands the check's result to a worker thread, so everything
// after the check runs off the main thread.
class SkylogInit : public ToSingleton<SkylogInit> {
public:
    static constexpr const char* HUB = "SkylogInit";
    static constexpr const char* DEPENDENCIES_FAILED = "Could not resolve all Skylog dependencies: {0}";
    static constexpr std::chrono::seconds SESSION_TIMEOUT = std::chrono::minutes(1);

    // The SDK is ready; offered to code beyond the game, which subscribes nothing here. Raised on a worker thread: a subscriber that touches the scene must hand its
    // work over to the main thread.
    static inline engine::Channel<> OnSkylogCheckAndFixDependences{HUB, "OnSkylogCheckAndFixDependences"};

    // True once the start-up has gone through. Set on a worker thread and read on any.
    bool isCheckedAndFixedDependenses() const { return _isCheckedAndFixedDependenses->load(std::memory_order_acquire); }

    // An event with that name and no parameters.
    void LogEvent(const std::string& eventName);

protected:
    void OnStart() override;

private:
    static void InitializeSkylog();

    // Atomic, because a worker thread writes it while the game may read it; shared with the
    // continuation, which can outlive the component.
    std::shared_ptr<std::atomic<bool>> _isCheckedAndFixedDependenses = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace tagalong
