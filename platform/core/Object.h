#pragma once
// Object: the base of game objects and their components. Every object has a slot in one table;
// a slot's generation rises when its object is freed, so handles to it read as none afterwards.
#include "platform/core/IdPool.h"

#include <cstdint>
#include <string>

class GameObject;
class Scene;

/// Identity of a live object: a slot index and that slot's generation when the object was made.
using ObjectId = PoolId;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&); // a copy is a new object with an identity of its own
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }
    /// True while the object is in its table (from construction until it is freed).
    static bool IsAlive(ObjectId _id);
    /// The object behind a handle, or none once it was freed.
    static Object* Resolve(ObjectId _id);

    /// Marks the object (a game object with its children, or a single component) for destruction
    /// at the end of its own scene's frame, whichever scene is current. Until then it is alive and
    /// may still get callbacks. None is allowed.
    static void Destroy(Object* _obj);

    /// Live object slots, for tests and statistics.
    static size_t LiveCount();

private:
    ObjectId id;
};
