#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "utils/INamedOperations.h"
#include "utils/InvokeId.h"

#include <functional>
#include <optional>
#include <string>

namespace Varnet::Utils {

// Delayed calls owned by a component. A component makes one for itself (often lazily, often one
// per call site); every request runs as a coroutine of that component, so it waits on game time,
// never runs inside the scheduling call, and is dropped without running when the component's
// object is destroyed or deactivated. The Executer itself may go away earlier: pending calls keep
// running on their owner.
class Executer {
public:
    using Parameters = INamedOperations::Parameters;
    using Callback = INamedOperations::Operation;
    using Condition = std::function<bool()>;

    // Only a component can own delayed calls; with any other owner every request is refused and
    // logged.
    explicit Executer(Engine::Object* owner);

    // Calls callback(parameters) once DelayInSeconds of game time have passed (a zero delay still
    // waits for the next frame).
    InvokeId DelayExecute(float DelayInSeconds, Callback callback, Parameters parameters);
    // Calls callback(parameters) on the first frame after this one on which condition() is true;
    // the condition is tested once a frame.
    InvokeId ConditionExecute(Condition condition, Callback callback, Parameters parameters);

    // The same, calling the owner's operation named methodName (the first with that exact name,
    // looked up now). Nothing is scheduled and nothing is returned when the owner has none.
    std::optional<InvokeId> DelayExecute(float DelayInSeconds, const std::string& methodName,
                                         Parameters parameters);
    std::optional<InvokeId> ConditionExecute(Condition condition, const std::string& methodName,
                                             Parameters parameters);

    // Cancels a pending call; one that already ran, or whose owner is gone, is left alone.
    void StopExecute(const InvokeId& id);

    Engine::Ref<Engine::Object> script;         // the owner given to the constructor
    Engine::Ref<Engine::Component> mono_script; // the owner when it is a component; runs every call

private:
    bool CanSchedule(const char* what) const;
    std::optional<Callback> FindOperation(const std::string& methodName) const;
};

} // namespace Varnet::Utils
