/*
 * Turns a delay or a condition into a coroutine that the owning component runs, and wraps its
 * handle in an InvokeId that can cancel it later. Requests by name first look the operation up in
 * the owner's table and then go through the callback overloads, so both kinds share one path.
 * Every request checks the owner first.
 */
#include "utils/Executer.h"

#include "platform/core/Debug.h"
#include "platform/core/Routine.h"

namespace Varnet::Utils {

namespace {

// Free functions taking everything by value: the coroutine frame must not point back at the
// Executer, which may be gone before the call runs.
Engine::Routine AfterDelay(float seconds, Executer::Callback callback, Executer::Parameters parameters) {
    co_await Engine::WaitForSeconds(seconds);
    callback(parameters);
}

Engine::Routine WhenTrue(Executer::Condition condition, Executer::Callback callback,
                         Executer::Parameters parameters) {
    // The condition is handed over to the wait; the callback and parameters stay in this
    // coroutine's frame until it resumes.
    co_await Engine::WaitUntil(std::move(condition));
    callback(parameters);
}

} // namespace

// For an owner that is not a component the cast gives null, which is what CanSchedule later
// refuses on.
Executer::Executer(Engine::Object* owner)
    : script(owner), mono_script(dynamic_cast<Engine::Component*>(owner)) {}

bool Executer::CanSchedule(const char* what) const {
    if (mono_script) return true;
    Engine::Debug::LogError(Engine::Debug::FormatQualified(
        "Varnet.Utils.Executer", std::string(what) + " refused: the owner is not a live scene component"));
    return false;
}

std::optional<Executer::Callback> Executer::FindOperation(const std::string& methodName) const {
    // Offering named operations is optional: an owner without the interface gives the same empty
    // result as an unknown name.
    auto* named = dynamic_cast<INamedOperations*>(script.Get());
    if (named == nullptr) return std::nullopt;
    for (auto& [name, operation] : named->NamedOperations())
        if (name == methodName) return operation;
    return std::nullopt;
}

InvokeId Executer::DelayExecute(float DelayInSeconds, Callback callback, Parameters parameters) {
    // A refused request still returns an id, but one with a default-made handle and no coroutine
    // behind it.
    if (!CanSchedule("DelayExecute")) return InvokeId(Engine::Coroutine{});
    return InvokeId(
        mono_script->StartCoroutine(AfterDelay(DelayInSeconds, std::move(callback), std::move(parameters))));
}

InvokeId Executer::ConditionExecute(Condition condition, Callback callback, Parameters parameters) {
    if (!CanSchedule("ConditionExecute")) return InvokeId(Engine::Coroutine{});
    return InvokeId(mono_script->StartCoroutine(
        WhenTrue(std::move(condition), std::move(callback), std::move(parameters))));
}

std::optional<InvokeId> Executer::DelayExecute(float DelayInSeconds, const std::string& methodName,
                                               Parameters parameters) {
    // Checked before the lookup, so an unusable owner is logged, while an unknown name just
    // returns empty.
    if (!CanSchedule("DelayExecute")) return std::nullopt;
    std::optional<Callback> operation = FindOperation(methodName);
    if (!operation) return std::nullopt;
    return DelayExecute(DelayInSeconds, std::move(*operation), std::move(parameters));
}

std::optional<InvokeId> Executer::ConditionExecute(Condition condition, const std::string& methodName,
                                                   Parameters parameters) {
    if (!CanSchedule("ConditionExecute")) return std::nullopt;
    std::optional<Callback> operation = FindOperation(methodName);
    if (!operation) return std::nullopt;
    return ConditionExecute(std::move(condition), std::move(*operation), std::move(parameters));
}

void Executer::StopExecute(const InvokeId& id) {
    if (mono_script && id.Handle()) mono_script->StopCoroutine(id.Handle());
}

} // namespace Varnet::Utils
