#pragma once

namespace engine {

// What the game asks of the display. The window reads the vertical-sync count when it presents;
// headless runs only record it.
class DisplaySettings {
public:
    // 0: present as fast as possible; 1: once per display refresh; n: every n-th refresh.
    static void RequestVSyncCount(int count) {
        State().vSyncCount = count;
        ++State().vSyncRequests;
    }
    static int VSyncCount() { return State().vSyncCount; }
    static int VSyncRequestCount() { return State().vSyncRequests; }

private:
    struct Values {
        int vSyncCount = 1;
        int vSyncRequests = 0;
    };
    static Values& State() {
        static Values values;
        return values;
    }
};

}  // namespace engine
