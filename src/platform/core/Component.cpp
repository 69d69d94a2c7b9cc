/*
 * Ties a component to its object and scene. Name, transform and coroutine calls go through the
 * owning GameObject, and each copes with a component that has none. The scene does the real work:
 * it is told when the enabled flag changes, and its scheduler runs and stops the routines.
 */
#include "platform/core/Component.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace Engine {

Transform* Component::transform() const {
    return _gameObject != nullptr ? _gameObject->transform() : nullptr;
}

const std::string& Component::name() const {
    // Static, so the reference handed out for a detached component stays valid.
    static const std::string none;
    return _gameObject != nullptr ? _gameObject->name() : none;
}

void Component::SetEnabled(bool on) {
    if (_enabled == on) return;
    // Stored before the scene is told, so code it calls sees the new value.
    _enabled = on;
    if (_gameObject != nullptr && _gameObject->scene() != nullptr)
        _gameObject->scene()->OnComponentEnabledChanged(this);
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (_gameObject == nullptr || _gameObject->scene() == nullptr || _destroyed) return {};
    if (!_gameObject->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + _gameObject->name() +
                          "' is inactive!");
        return {};
    }
    return _gameObject->scene()->Coroutines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& coroutine) {
    if (_gameObject != nullptr && _gameObject->scene() != nullptr)
        _gameObject->scene()->Coroutines().Stop(coroutine);
}

void Component::StopAllCoroutines() {
    if (_gameObject != nullptr && _gameObject->scene() != nullptr)
        _gameObject->scene()->Coroutines().StopAll(this);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // With no buffer passed in, the demangler allocates one, which must go back through free. If
    // it fails, the raw name is used.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    std::size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

} // namespace Engine
