#pragma once
// IdPool: the ids of the rows of a table the owner keeps (objects, routines, tweens, physics
// records). An id is a slot index and the slot's generation when the id was handed out; freeing
// it raises the generation, so the id and every copy of it read as stale, also once the slot
// holds a new row. Index 0 is never handed out and generation 0 is never current: a zero id is
// none.
//
//   PoolId id = pool.Allocate();        // rows[id.index] = ...  (rows sized to pool.Capacity())
//   pool.IsCurrent(id);                 // true
//   pool.Free(id);                      // false for id from now on
#include <cstddef>
#include <cstdint>
#include <vector>

struct PoolId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0: none
    explicit operator bool() const { return generation != 0; }
    bool operator==(const PoolId&) const = default;
};

class IdPool {
public:
    /// A new id: the slot freed last, with its next generation, or else a new slot at the end.
    PoolId Allocate() {
        uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].used = true;
        ++live;
        return {index, slots[index].generation};
    }
    /// _id reads as stale from now on, and its slot may be handed out again. False (and nothing
    /// done) for an id that is not current.
    bool Free(PoolId _id) {
        if (!IsCurrent(_id)) return false;
        Slot& s = slots[_id.index];
        s.used = false;
        s.generation = NextGeneration(s.generation);
        free.push_back(_id.index);
        --live;
        return true;
    }
    /// True from Allocate until Free of this very id.
    bool IsCurrent(PoolId _id) const {
        return _id.index < slots.size() && slots[_id.index].used &&
               slots[_id.index].generation == _id.generation;
    }
    /// The current id of the slot at _index; none when the slot is free or was never handed out.
    PoolId At(uint32_t _index) const {
        return _index < slots.size() && slots[_index].used ? PoolId{_index, slots[_index].generation}
                                                           : PoolId{};
    }
    /// One more than the highest index handed out so far: the size of a table indexed by the ids.
    uint32_t Capacity() const { return static_cast<uint32_t>(slots.size()); }
    /// Ids handed out and not freed.
    size_t LiveCount() const { return live; }
    /// The generation after _generation: one more, skipping 0 (none) when it wraps.
    static constexpr uint32_t NextGeneration(uint32_t _generation) {
        return _generation == UINT32_MAX ? 1 : _generation + 1;
    }

private:
    struct Slot {
        uint32_t generation = 1;
        bool used = false;
    };
    std::vector<Slot> slots{Slot{}}; // slot 0 is never handed out
    std::vector<uint32_t> free;
    size_t live = 0;
};
