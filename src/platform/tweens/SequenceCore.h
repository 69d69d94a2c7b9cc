#pragma once

#include "platform/tweens/TweenCore.h"

#include <functional>
#include <vector>

namespace Engine {

// A timeline of tweens and callbacks, itself a tween (so it loops, eases, waits and nests like
// one). Its ease maps its clock onto the timeline; each tween inside keeps its own ease. Items
// are placed while the sequence is built (before its first update); from then on the timeline
// is fixed and only items whose target is destroyed drop out of it.
class SequenceCore : public TweenCore {
public:
    struct Item {
        double Place = 0.0;         // start on the timeline, a nested tween's own delay included
        double Length = 0.0;        // a nested tween's length, loops included; 0 for a callback
        TweenCore* Tween = nullptr; // null for a callback
        std::function<void()> Callback;
        bool Dropped = false;
    };

    SequenceCore();

    // Building, with the placement rules of the timeline: Insert at `at`, Prepend shifting
    // everything by the new tween's length, intervals, callbacks. The caller checks CanBuild.
    bool CanBuild() const { return !Started && !Killed && Parent == nullptr; }
    void Insert(double at, TweenCore* tween);
    void Prepend(TweenCore* tween);
    void AppendInterval(double interval);
    void PrependInterval(double interval);
    void InsertCallback(double at, std::function<void()> callback);
    double LastInsertTime() const { return _lastInsert; }
    bool Contains(const TweenCore* tween) const;

    const std::vector<Item>& Items() const { return _items; }
    int LiveTweenCount() const { return _liveTweens; }

    // Called by the TweenManager when this sequence dies, and when a tween inside it dies.
    void KillChildren(bool quietly);
    void ChildKilled(TweenCore* child, bool quietly);

protected:
    void Render(std::int64_t fromLoop, double fromLocal, std::int64_t toLoop, double toLocal,
                Callbacks callbacks) override;

private:
    void Add(Item item);
    void ShiftAll(double by);
    double TimelineAt(std::int64_t loop, double local) const;
    // Moves the timeline cursor to `to`, passing each item in time order (reverse order when
    // going back); callbacks fire when the cursor crosses them.
    void MoveCursor(double to, Callbacks callbacks);
    void UpdateChild(Item& item, double to, Callbacks callbacks);

    std::vector<Item> _items;
    std::vector<std::size_t> _order; // items by place, ties in insertion order
    bool _orderDirty = false;
    double _lastInsert = 0.0;
    // Before the first update the cursor sits just before 0, so callbacks at 0 fire on it.
    double _cursor = -1.0;
    int _liveTweens = 0;
};

} // namespace Engine
