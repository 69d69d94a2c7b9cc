#pragma once

#include "platform/core/Routine.h"

namespace Varnet::Utils {

// The handle of one delayed call, for Executer::StopExecute. It stays valid after the call has run
// or been cancelled; stopping it then does nothing.
class InvokeId {
public:
    explicit InvokeId(Engine::Coroutine handle);

    const Engine::Coroutine& Handle() const { return _Handle; }

    bool operator==(const InvokeId&) const = default;

private:
    Engine::Coroutine _Handle;
};

} // namespace Varnet::Utils
