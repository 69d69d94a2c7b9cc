/*
 * Stores tweens in reusable slots, advances the ones that run on their own and decides how they
 * end. Spawn places a core in a slot and returns a handle made of index and generation, Update
 * moves its clock through Goto, and KillCore marks it dead and queues its slot. Freeing is left to
 * Collect, which does nothing while _busy is above zero, so the raw pointers in _roots and
 * _byTarget stay valid while callbacks run.
 */
#include "platform/tweens/TweenManager.h"

#include "platform/core/Debug.h"
#include "platform/tweens/SequenceCore.h"
#include "platform/tweens/TweenCore.h"

#include <algorithm>

namespace Engine {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

// Slot 0 is never handed out, so a default handle never resolves.
TweenManager::TweenManager() : _slots(1) {}

TweenManager::~TweenManager() = default;

Tween TweenManager::Spawn(std::unique_ptr<TweenCore> core) {
    std::uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    // Taken after emplace_back, which may move the slots; the cores stay where they are behind
    // their unique_ptr.
    Slot& slot = _slots[index];
    core->Slot = index;
    core->Serial = ++_created;
    _roots.push_back(core.get());
    if (core->HasTarget) Index(core.get());
    slot.Core = std::move(core);
    return Tween(index, slot.Generation);
}

// Collect raises Generation when it empties a slot, so an old handle fails here even after reuse:
// index 5 with generation 1 no longer matches once slot 5 is at generation 2.
TweenCore* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) const {
    if (index == 0 || index >= _slots.size()) return nullptr;
    const Slot& slot = _slots[index];
    if (slot.Generation != generation || !slot.Core || slot.Core->Killed) return nullptr;
    return slot.Core.get();
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    BusyScope busy(*this);
    // Tweens created by callbacks below land past `count` and wait for the next Update.
    const std::size_t count = _roots.size();
    // Goes by index because a callback that spawns a tween can reallocate _roots. Nothing is
    // removed from it meanwhile, since BusyScope holds Collect back.
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* core = _roots[i];
        if (core->Killed || core->Parent != nullptr || !core->Playing || core->Completed) continue;
        Advance(*core, core->RealTime ? unscaledDeltaTime : deltaTime);
    }
}

// The target is checked before the time step, so a tween with a destroyed target ends even while
// game time stands still.
void TweenManager::Advance(TweenCore& core, double deltaTime) {
    if (core.TargetLost()) {
        EndQuietly(&core);
        return;
    }
    if (deltaTime <= 0.0) return;
    double step = deltaTime;
    if (core.DelayElapsed < core.Delay) {
        core.DelayElapsed += step;
        if (core.DelayElapsed < core.Delay - TweenCore::Epsilon) return;
        // Time beyond the delay is played at once: with Delay 0.5, DelayElapsed 0.4 and a step of
        // 0.25, the clock moves by 0.15. The max covers a sum that falls short of Delay by less
        // than Epsilon.
        step = std::max(0.0, core.DelayElapsed - core.Delay);
        core.DelayElapsed = core.Delay;
    }
    core.Goto(core.Position + step, TweenCore::Callbacks::All);
    if (!core.Killed && core.Completed && core.AutoKill) KillCore(&core, false);
}

void TweenManager::Kill(TweenCore* core, bool complete) {
    if (core == nullptr || core->Killed) return;
    BusyScope busy(*this);
    // A tween inside a sequence jumps to its end with Callbacks::None, so its OnComplete stays
    // silent, but the KillCore after it still runs OnKill.
    if (core->Parent != nullptr) {
        if (complete && !core->Infinite() && !core->TargetLost())
            core->Goto(core->FullDuration(), TweenCore::Callbacks::None);
        KillCore(core, false);
        return;
    }
    // If this finds the target destroyed, the tween has already ended quietly, and KillCore
    // returns without running OnKill.
    if (complete) CompleteCore(*core);
    KillCore(core, false);
}

void TweenManager::Complete(TweenCore* core) {
    if (core == nullptr || core->Killed) return;
    if (core->Parent != nullptr) {
        Warn("Complete() on a tween inside a sequence does nothing: complete the sequence");
        return;
    }
    BusyScope busy(*this);
    CompleteCore(*core);
    if (!core->Killed && core->Completed && core->AutoKill) KillCore(core, false);
}

void TweenManager::CompleteCore(TweenCore& core) {
    if (core.Killed || core.Infinite()) return;
    if (core.TargetLost()) {
        EndQuietly(&core);
        return;
    }
    // Counts the delay as served, so a tween that is still waiting can end now.
    core.DelayElapsed = core.Delay;
    core.Goto(core.FullDuration(), TweenCore::Callbacks::CompleteOnly);
}

void TweenManager::KillCore(TweenCore* core, bool quietly) {
    if (core == nullptr || core->Killed) return;
    BusyScope busy(*this);
    // Set before any callback, because OnKill may kill the same tween again; the test above then
    // keeps its slot from entering _graveyard twice.
    core->Killed = true;
    _graveyard.push_back(core->Slot);
    if (core->IsSequence) static_cast<SequenceCore*>(core)->KillChildren(quietly);
    if (core->Parent != nullptr) core->Parent->ChildKilled(core, quietly);
    if (!quietly) TweenCore::Invoke(core->OnKill);
}

void TweenManager::EndQuietly(TweenCore* core) {
    if (core == nullptr || core->Killed) return;
    if (_logBehaviour == TweenLogBehaviour::Verbose)
        Debug::Log("Tween ended quietly: its target was destroyed" +
                   (core->Id.empty() ? std::string() : " (id '" + core->Id + "')"));
    KillCore(core, true);
}

// Each tween is tested just before its turn, so one that an earlier callback killed or moved into
// a sequence is neither killed here nor counted.
template <typename Match> int TweenManager::KillWhere(Match match, bool complete) {
    BusyScope busy(*this);
    int killed = 0;
    // Tweens that the callbacks below create are not part of this kill.
    const std::size_t count = _roots.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* core = _roots[i];
        if (core->Killed || core->Parent != nullptr || !match(*core)) continue;
        ++killed;
        Kill(core, complete);
    }
    return killed;
}

void TweenManager::Index(TweenCore* core) {
    _byTarget[core->Target.Key()].push_back(core);
}

void TweenManager::Unindex(TweenCore* core) {
    auto it = _byTarget.find(core->Target.Key());
    if (it == _byTarget.end()) return;
    std::vector<TweenCore*>& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), core), list.end());
    if (list.empty()) _byTarget.erase(it);
}

void TweenManager::Retarget(TweenCore* core, Object* target) {
    if (core == nullptr) return;
    // Must come before Target changes, because Unindex finds the list by the old target's key.
    if (core->HasTarget) Unindex(core);
    core->HasTarget = target != nullptr;
    core->Target = target;
    if (core->HasTarget) Index(core);
}

std::vector<TweenCore*> TweenManager::RootsOf(const Object* target) const {
    std::vector<TweenCore*> found;
    if (target == nullptr || !target->IsAlive()) return found;
    const auto it = _byTarget.find(Ref<const Object>(target).Key());
    if (it == _byTarget.end()) return found;
    for (TweenCore* core : it->second)
        if (!core->Killed && core->Parent == nullptr) found.push_back(core);
    // A tween given its target after it was made sits later in the list than its creation.
    std::sort(found.begin(), found.end(),
              [](const TweenCore* a, const TweenCore* b) { return a->Serial < b->Serial; });
    return found;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    BusyScope busy(*this);
    int killed = 0;
    // Taken before any callback runs: tweens the callbacks create are not part of this kill.
    for (TweenCore* core : RootsOf(target)) {
        // The list is a snapshot, and callbacks of earlier kills may since have killed this tween,
        // put it in a sequence or given it another target. BusyScope keeps the pointer itself
        // valid.
        if (core->Killed || core->Parent != nullptr || !core->HasTarget || core->Target.Get() != target)
            continue;
        ++killed;
        Kill(core, complete);
    }
    return killed;
}

int TweenManager::KillId(const std::string& id, bool complete) {
    // Tweens without an id hold an empty one, so an empty argument would otherwise match all of
    // them.
    if (id.empty()) return 0;
    return KillWhere([&id](const TweenCore& c) { return c.Id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

// Paused tweens count too, as do completed ones kept because AutoKill is off.
bool TweenManager::IsTweening(const Object* target) const {
    if (target == nullptr || !target->IsAlive()) return false;
    const auto it = _byTarget.find(Ref<const Object>(target).Key());
    if (it == _byTarget.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const TweenCore* core) { return !core->Killed && core->Parent == nullptr; });
}

// A tween waiting out its delay counts as playing; a paused or completed one does not.
int TweenManager::PlayingCount() const {
    int n = 0;
    for (const TweenCore* core : _roots)
        n += !core->Killed && core->Parent == nullptr && core->Playing && !core->Completed ? 1 : 0;
    return n;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (const TweenCore* core : _roots)
        n += !core->Killed && core->Parent == nullptr ? 1 : 0;
    return n;
}

// Walks the slots rather than _roots, so tweens inside sequences go too. It bypasses KillCore,
// which would run OnKill. Called from a callback, it only marks, and the outermost BusyScope
// frees.
void TweenManager::Clear() {
    for (Slot& slot : _slots) {
        if (!slot.Core || slot.Core->Killed) continue;
        slot.Core->Killed = true;
        _graveyard.push_back(slot.Core->Slot);
    }
    if (_busy == 0) Collect();
}

void TweenManager::Collect() {
    if (_busy != 0 || _graveyard.empty()) return;
    // Also drops tweens that a sequence has taken over; they keep their slots. This happens only
    // when something was killed, so loops over _roots must test Parent themselves.
    _roots.erase(std::remove_if(_roots.begin(), _roots.end(),
                                [](const TweenCore* c) { return c->Killed || c->Parent != nullptr; }),
                 _roots.end());
    // Destroyed after the bookkeeping is consistent: a callback's captures may hold anything.
    std::vector<std::unique_ptr<TweenCore>> dead;
    dead.reserve(_graveyard.size());
    for (std::uint32_t index : _graveyard) {
        Slot& slot = _slots[index];
        if (!slot.Core) continue;
        if (slot.Core->HasTarget) Unindex(slot.Core.get());
        dead.push_back(std::move(slot.Core));
        ++slot.Generation;
        _freeSlots.push_back(index);
    }
    _graveyard.clear();
    // Destroying a core destroys its callbacks' captures, whose destructors may call the manager
    // again. The raised count stops a nested Collect; anything killed meanwhile waits in
    // _graveyard for a later one.
    ++_busy;
    dead.clear();
    --_busy;
}

void TweenManager::Reserve(int tweens) {
    if (tweens <= 0) return;
    const auto n = static_cast<std::size_t>(tweens);
    // One more than asked for, because slot 0 is never used.
    _slots.reserve(n + 1);
    _roots.reserve(n);
    _freeSlots.reserve(n);
    _graveyard.reserve(n);
}

void TweenManager::Warn(std::string_view message) const {
    if (_logBehaviour == TweenLogBehaviour::ErrorsOnly) return;
    Debug::LogWarning(std::string("Tween: ") + std::string(message));
}

} // namespace Engine
