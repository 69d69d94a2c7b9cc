#pragma once

#include "platform/core/SceneStatic.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/TweenLogBehaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Object;
class TweenCore;

// Owns and advances every tween. The runtime calls Update at step 6 of each frame (game-time
// tweens by the frame time, real-time ones by the unscaled frame time) and Clear when a scene is
// replaced or the app quits.
//
// Callbacks may do anything: create, kill or complete tweens (the running one included), destroy
// objects, clear everything. Nothing is freed while any of this manager's calls is running;
// killed tweens read as dead at once and their memory goes when the outermost call returns.
// A tween created during an Update (from a callback) is first advanced by the next Update.
// Tweens are advanced in creation order.
//
// Endings: a tween that completes runs OnComplete, then (auto-kill) OnKill. Kill runs OnKill.
// A tween whose target was destroyed, and everything Clear removes, ends quietly: no callback
// at all, since callbacks usually reach into the objects that are gone.
class TweenManager {
public:
    static TweenManager& Instance();

    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float deltaTime, float unscaledDeltaTime);
    // Removes every tween without running callbacks; handles read as dead afterwards.
    void Clear();

    // Takes ownership of a new tween; it starts playing with the next Update.
    Tween Spawn(std::unique_ptr<TweenCore> core);
    TweenCore* Resolve(std::uint32_t index, std::uint32_t generation) const;

    // The user's kill: Kill(true) completes first (not a tween that loops forever). A tween
    // inside a sequence is dropped from it.
    void Kill(TweenCore* core, bool complete);
    // Jumps to the end running only the completion callback; then auto-kill applies.
    void Complete(TweenCore* core);
    // Marks a tween dead (and everything inside it); OnKill runs unless `quietly`.
    void KillCore(TweenCore* core, bool quietly);
    // The quiet ending of a tween whose target was destroyed.
    void EndQuietly(TweenCore* core);

    // Points a tween at another target (nullptr: none), keeping the by-target index right.
    void Retarget(TweenCore* core, Object* target);

    // Counts and kills of tweens that run on their own (the tweens inside a sequence belong to it).
    // By target they are found through an index, not by scanning every tween.
    int KillTarget(const Object* target, bool complete);
    int KillId(const std::string& id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    int PlayingCount() const;
    int ActiveCount() const;

    void Reserve(int tweens);
    void SetSafeMode(bool on) { _safeMode = on; }
    bool SafeMode() const { return _safeMode; }
    void SetLogBehaviour(TweenLogBehaviour behaviour) { _logBehaviour = behaviour; }
    TweenLogBehaviour LogBehaviour() const { return _logBehaviour; }
    void Warn(std::string_view message) const;

private:
    TweenManager();
    ~TweenManager();

    // Held by every call that can run callbacks; the last one out frees what was killed.
    struct BusyScope {
        explicit BusyScope(TweenManager& manager) : Manager(manager) { ++Manager._busy; }
        ~BusyScope() {
            if (--Manager._busy == 0) Manager.Collect();
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        TweenManager& Manager;
    };

    struct Slot {
        std::unique_ptr<TweenCore> Core;
        std::uint32_t Generation = 1;
    };

    void Advance(TweenCore& core, double deltaTime);
    void CompleteCore(TweenCore& core);
    void Collect();
    template <typename Match> int KillWhere(Match match, bool complete);
    void Index(TweenCore* core);
    void Unindex(TweenCore* core);
    // The tweens of a live target that run on their own, in creation order.
    std::vector<TweenCore*> RootsOf(const Object* target) const;

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<TweenCore*> _roots; // tweens that run on their own, in creation order
    std::vector<std::uint32_t> _graveyard;
    // Every tween not yet freed that has a target, under its target's handle key; killed ones stay
    // until Collect frees them.
    std::unordered_map<std::uint64_t, std::vector<TweenCore*>> _byTarget;
    std::uint64_t _created = 0;
    int _busy = 0;
    // Chosen by the game during a run (the board sets both); a new run starts from the defaults.
    LaunchStatic<bool> _safeMode = true;
    LaunchStatic<TweenLogBehaviour> _logBehaviour = TweenLogBehaviour::Default;
};

} // namespace Engine
