#include "platform/core/SceneStatics.h"

#include <algorithm>

namespace Engine {

SceneStatics::Entry::Entry(StaticLifetime lifetime) : _lifetime(lifetime) {
    Entries().push_back(this);
}

SceneStatics::Entry::~Entry() {
    std::vector<Entry*>& entries = Entries();
    entries.erase(std::remove(entries.begin(), entries.end(), this), entries.end());
}

// A function-local static: it is built by the first registration, so it is destroyed after every
// static that registered in it, and their destructors can still leave it.
std::vector<SceneStatics::Entry*>& SceneStatics::Entries() {
    static std::vector<Entry*> entries;
    return entries;
}

void SceneStatics::ResetScene() {
    Reset(false);
}

void SceneStatics::ResetLaunch() {
    Reset(true);
}

std::size_t SceneStatics::RegisteredCount() {
    return Entries().size();
}

void SceneStatics::Reset(bool launchToo) {
    // A copy: a reset that first touches a function-local static registers it meanwhile.
    const std::vector<Entry*> entries = Entries();
    for (Entry* entry : entries)
        if (launchToo || entry->Lifetime() == StaticLifetime::Scene) entry->ResetToInitial();
}

} // namespace Engine
