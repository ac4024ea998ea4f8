/*
 * Gives every object an id through one table of slots, so that a handle can be checked without
 * touching the object's memory. Construction takes a slot, destruction empties it and raises its
 * generation, and IsAlive and Resolve compare a handle's generation with the slot's.
 */
#include "platform/core/Object.h"

#include "platform/core/Assert.h"
#include "platform/core/Scene.h"

#include <vector>

namespace {
// One slot per live object. A freed slot's generation rises, so stale ids stop resolving.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1); // slot 0 stays empty: a zero id is none
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
size_t liveCount = 0;

ObjectId Allocate(Object* _obj) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = _obj;
    ++liveCount;
    // The slot keeps its generation from the last free: an object freed from {3, 1} leaves slot 3
    // at generation 2, so the next one there is {3, 2} and the old handle fails.
    return {index, slots[index].generation};
}
} // namespace

Object::Object() : id(Allocate(this)) {}
Object::Object(const Object&) : id(Allocate(this)) {}

Object::~Object() {
    auto& slot = Slots()[id.index];
    CP_ASSERT(slot.object == this, "object table out of step");
    slot.object = nullptr;
    // Wrapping round skips 0, which means no object.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(id.index);
    --liveCount;
}

bool Object::IsAlive(ObjectId _id) {
    const auto& slots = Slots();
    return _id.generation != 0 && _id.index < slots.size() && slots[_id.index].generation == _id.generation &&
           slots[_id.index].object != nullptr;
}

Object* Object::Resolve(ObjectId _id) {
    return IsAlive(_id) ? Slots()[_id.index].object : nullptr;
}

void Object::Destroy(Object* _obj) {
    if (!_obj || !Scene::HasCurrent()) return;
    Scene::Current().Destroy(_obj);
}

size_t Object::LiveCount() {
    return liveCount;
}
