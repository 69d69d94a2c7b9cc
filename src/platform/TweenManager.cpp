/*
 * Hands out one process-wide instance, built on the first call to Instance.
 */
#include "platform/TweenManager.h"

namespace Engine {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Update(float, float) {}
void TweenManager::Clear() {}

} // namespace Engine
