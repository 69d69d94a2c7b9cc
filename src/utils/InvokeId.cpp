/*
 * Stores the coroutine handle that identifies one delayed call.
 */
#include "utils/InvokeId.h"

namespace Varnet::Utils {

InvokeId::InvokeId(Engine::Coroutine handle) : _Handle(handle) {}

} // namespace Varnet::Utils
