/*
 * Gives each object a slot in one global table and resolves an index and generation back to a
 * pointer. Slots are reused, and the generation tells the old occupant from the new one. The table
 * takes no lock.
 */
#include "platform/core/Object.h"

#include <vector>

namespace Engine {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Index 0 is never handed out, so a zero index always means "no object".
struct HandleTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeList;
    std::uint64_t nextInstanceId = 1;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}
} // namespace

Object::Object() {
    AcquireHandle();
}

// Takes a fresh handle and instance id; sharing the source's slot would let one object's death
// free the other's.
Object::Object(const Object&) {
    AcquireHandle();
}

Object::~Object() {
    ReleaseHandle();
}

void Object::AcquireHandle() {
    HandleTable& t = Table();
    std::uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    _handleIndex = index;
    _handleGeneration = t.slots[index].generation;
    _instanceId = t.nextInstanceId++;
}

void Object::ReleaseHandle() {
    // After an early release the destructor calls this again; the zero index keeps the slot from
    // entering the free list twice.
    if (_handleIndex == 0) return;
    HandleTable& t = Table();
    Slot& slot = t.slots[_handleIndex];
    slot.object = nullptr;
    // A handle (5, 1) stops resolving once slot 5 moves to generation 2, even when a new object
    // sits there.
    ++slot.generation;
    t.freeList.push_back(_handleIndex);
    _handleIndex = 0;
}

Object* Object::Resolve(std::uint32_t index, std::uint32_t generation) {
    if (index == 0) return nullptr;
    const HandleTable& t = Table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

} // namespace Engine
