#include "platform/core/Object.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <vector>

namespace {
// One id per live object; the table beside the pool holds the object of each slot.
IdPool& Pool() {
    static IdPool pool;
    return pool;
}
std::vector<Object*>& Objects() {
    static std::vector<Object*> objects;
    return objects;
}

ObjectId Allocate(Object* _obj) {
    const ObjectId id = Pool().Allocate();
    auto& objects = Objects();
    if (objects.size() < Pool().Capacity()) objects.resize(Pool().Capacity(), nullptr);
    objects[id.index] = _obj;
    return id;
}
} // namespace

Object::Object() : id(Allocate(this)) {}
Object::Object(const Object&) : id(Allocate(this)) {}

Object::~Object() {
    CP_ASSERT(Objects()[id.index] == this, "object table out of step");
    Objects()[id.index] = nullptr;
    Pool().Free(id);
}

bool Object::IsAlive(ObjectId _id) {
    return Pool().IsCurrent(_id);
}

Object* Object::Resolve(ObjectId _id) {
    return IsAlive(_id) ? Objects()[_id.index] : nullptr;
}

void Object::Destroy(Object* _obj) {
    // Into the object's own scene, whichever scene is current.
    if (auto* go = dynamic_cast<GameObject*>(_obj))
        go->GetScene().Destroy(go);
    else if (auto* c = dynamic_cast<Component*>(_obj))
        c->gameObject->GetScene().Destroy(c);
}

size_t Object::LiveCount() {
    return Pool().LiveCount();
}
