#include "engine/scene/EngineContext.h"

namespace engine {

EngineContext::EngineContext() : _assets(*this), _templates(*this) {}

EngineContext::~EngineContext() = default;

}  // namespace engine
