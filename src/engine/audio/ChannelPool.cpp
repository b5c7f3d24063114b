#include "engine/audio/ChannelPool.h"

#include <algorithm>

namespace engine {

ChannelPool::ChannelPool(int channels, int maxCopies)
    : _voices(static_cast<size_t>(std::max(1, channels))), _maxCopies(std::max(1, maxCopies)) {}

}  // namespace engine
