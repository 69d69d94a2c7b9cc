/*
 * Keeps a list of placed tweens and callbacks and plays them by moving one cursor along the
 * timeline. Building calls fill the list and stretch Duration. Render sorts the items by place
 * when needed, converts loop and local time into a timeline position with TimelineAt, and hands it
 * to MoveCursor, which fires callbacks and sends child tweens to their own local times. A callback
 * may kill the sequence or make it jump, so the playing loops check Killed and _jumps and stop
 * when either has changed.
 */
#include "platform/tweens/SequenceCore.h"

#include "platform/tweens/TweenManager.h"

#include <algorithm>
#include <numeric>

namespace Engine {

SequenceCore::SequenceCore() : TweenCore(0.0, true) {
    EaseType = Ease::Linear;
}

void SequenceCore::Add(Item item) {
    if (item.Place < 0.0) item.Place = 0.0;
    Duration = std::max(Duration, item.Place + item.Length);
    _items.push_back(std::move(item));
    _orderDirty = true;
}

// Delay and full duration are read once, here, so both must be settled before the tween is added.
// Inserting at 2 a tween with delay 0.5 and length 1 places it at 2.5 and ends it at 3.5, while
// the join point stays at 2.
void SequenceCore::Insert(double at, TweenCore* tween) {
    if (at < 0.0) at = 0.0;
    tween->ResetClock();
    tween->Parent = this;
    Item item;
    item.Place = at + tween->Delay;
    item.Length = tween->FullDuration();
    item.Tween = tween;
    Add(std::move(item));
    ++_liveTweens;
    _lastInsert = at;
}

void SequenceCore::Prepend(TweenCore* tween) {
    // The shift comes first so that it moves only the older items and not the new one.
    ShiftAll(tween->Delay + tween->FullDuration());
    Insert(0.0, tween);
}

void SequenceCore::AppendInterval(double interval) {
    _lastInsert = Duration;
    Duration += std::max(0.0, interval);
}

void SequenceCore::PrependInterval(double interval) {
    ShiftAll(std::max(0.0, interval));
    _lastInsert = 0.0;
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!callback) return;
    Item item;
    item.Place = at;
    item.Callback = std::move(callback);
    Add(std::move(item));
}

// An equal shift keeps the items in the same relative order. The join point is not moved here;
// both callers set it to 0 afterwards.
void SequenceCore::ShiftAll(double by) {
    for (Item& item : _items)
        item.Place += by;
    Duration += by;
}

bool SequenceCore::Contains(const TweenCore* tween) const {
    for (const Item& item : _items)
        if (!item.Dropped && item.Tween == tween) return true;
    return false;
}

void SequenceCore::KillChildren(bool quietly) {
    TweenManager& manager = TweenManager::Instance();
    for (Item& item : _items) {
        if (item.Dropped || item.Tween == nullptr) continue;
        TweenCore* child = item.Tween;
        // The item is detached before the kill, so a ChildKilled call for this child finds no
        // match and cannot lower the count twice.
        item.Dropped = true;
        item.Tween = nullptr;
        --_liveTweens;
        manager.KillCore(child, quietly);
    }
}

void SequenceCore::ChildKilled(TweenCore* child, bool quietly) {
    if (Killed) return;
    for (Item& item : _items) {
        if (item.Dropped || item.Tween != child) continue;
        item.Dropped = true;
        item.Tween = nullptr;
        --_liveTweens;
        break;
    }
    // With its last tween gone the sequence has nothing left to show.
    if (_liveTweens == 0) TweenManager::Instance().KillCore(this, quietly);
}

double SequenceCore::TimelineAt(std::int64_t loop, double local) const {
    if (Duration <= 0.0) return 0.0;
    double u = local / Duration;
    // The yoyo mirror is applied before the ease, so a loop going back retraces the eased path.
    // With a duration of 2 on loop 1, local time 0.5 gives u = 0.25, then 0.75, which is 1.5 on a
    // linear timeline.
    if (Loop == LoopType::Yoyo && loop % 2 != 0) u = 1.0 - u;
    // Linear skips Evaluate and with it the rounding to float.
    if (EaseType == Ease::Linear) return u * Duration;
    const float span = static_cast<float>(Duration);
    return static_cast<double>(
               Ease::Evaluate(EaseType, static_cast<float>(u) * span, span, Overshoot, Period)) *
           Duration;
}

void SequenceCore::Render(std::int64_t fromLoop, double, std::int64_t toLoop, double toLocal,
                          Callbacks callbacks) {
    if (_orderDirty) {
        _order.resize(_items.size());
        std::iota(_order.begin(), _order.end(), std::size_t{0});
        std::stable_sort(_order.begin(), _order.end(),
                         [this](std::size_t a, std::size_t b) { return _items[a].Place < _items[b].Place; });
        _orderDirty = false;
    }
    // A forced jump only needs the final state; normal play passes every loop so callbacks fire.
    if (toLoop == fromLoop || callbacks != Callbacks::All) {
        MoveCursor(TimelineAt(toLoop, toLocal), callbacks);
        return;
    }
    const std::uint64_t jump = _jumps;
    // Finishes the loop in progress first. For a restarting sequence of 2 s going from loop 0 to
    // 0.5 s into loop 1, the cursor runs to 2, rewinds to 0 and then plays to 0.5. A yoyo needs no
    // rewind, as one loop ends where the next begins.
    MoveCursor(TimelineAt(fromLoop, Duration), callbacks);
    for (std::int64_t loop = fromLoop + 1; loop <= toLoop; ++loop) {
        if (Killed || jump != _jumps) return;
        if (Loop != LoopType::Yoyo) {
            // Back to the start without callbacks; then the start callbacks are due again.
            MoveCursor(0.0, Callbacks::None);
            _cursor = -1.0;
        }
        MoveCursor(TimelineAt(loop, loop == toLoop ? toLocal : Duration), callbacks);
    }
}

void SequenceCore::MoveCursor(double to, Callbacks callbacks) {
    const double from = _cursor;
    _cursor = to;
    const std::uint64_t jump = _jumps;
    const bool forward = to >= from;
    const std::size_t count = _order.size();
    for (std::size_t k = 0; k < count; ++k) {
        // Going back visits the latest item first, so the earliest tween is the last to write a
        // value that several share.
        Item& item = _items[_order[forward ? k : count - 1 - k]];
        if (item.Dropped) continue;
        if (item.Tween == nullptr) {
            if (callbacks != Callbacks::All) continue;
            // The departure point is excluded and the arrival point included, so a callback where
            // two moves meet fires once. From 1 to 2 fires one at 2 but not one at 1.
            bool crossed =
                forward ? (item.Place > from && item.Place <= to) : (item.Place >= to && item.Place < from);
            if (!crossed) continue;
            item.Callback();
        } else {
            UpdateChild(item, to, callbacks);
        }
        if (Killed || jump != _jumps) return;
    }
}

void SequenceCore::UpdateChild(Item& item, double to, Callbacks callbacks) {
    TweenCore* child = item.Tween;
    const double local = to - item.Place;
    // A child that has not been reached stays untouched, so its start value is read when its turn
    // comes.
    if (!child->Started && local < 0.0) return;
    // A cursor that leaps over a whole child still brings it to its end state.
    const double desired = std::clamp(local, 0.0, item.Length);
    // An unstarted child gets through even at position 0, because it still has to start.
    if (child->Started && desired == child->Position) return;
    child->Goto(desired, callbacks == Callbacks::All ? Callbacks::All : Callbacks::None);
}

} // namespace Engine
