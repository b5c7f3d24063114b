#pragma once

namespace engine {

// What the game asks of the display; the scene holds them. The renderer hands the vertical-sync
// count to the window when it presents; headless runs only record it.
class DisplaySettings {
public:
    // 0: present as fast as possible; 1: once per display refresh; n: every n-th refresh.
    void RequestVSyncCount(int count) {
        _vSyncCount = count;
        ++_vSyncRequests;
    }
    int VSyncCount() const { return _vSyncCount; }
    int VSyncRequestCount() const { return _vSyncRequests; }

private:
    int _vSyncCount = 1;
    int _vSyncRequests = 0;
};

}  // namespace engine
