#pragma once
// Ref<T>: a handle to a game object, transform or component that reads as none once its object
// is freed. Game code keeps Refs, never raw pointers, past a call. Following a handle that reads
// as none (-> or *) is a fault, asserted where it happens rather than crashing further on; test
// it with `if (ref)` or take Get() when none is a case to handle.
#include "platform/core/Assert.h"
#include "platform/core/Object.h"

#include <cstddef>
#include <type_traits>

namespace detail {
/// While a hierarchy is cloned, handles copied into the clone are noted here so that those
/// pointing inside the original hierarchy can be turned to the matching new objects.
void NoteClonedRef(ObjectId* _id, Object** _ptr);
bool IsCloning();
} // namespace detail

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* _obj) : ptr(static_cast<Object*>(_obj)), id(_obj ? _obj->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& _other) : Ref(_other.Get()) {}
    Ref(const Ref& _other) : ptr(_other.ptr), id(_other.id) {
        if (detail::IsCloning() && ptr) detail::NoteClonedRef(&id, &ptr);
    }
    Ref& operator=(const Ref&) = default;

    /// The object, or none when it has been freed (or never set).
    T* Get() const { return ptr && Object::IsAlive(id) ? static_cast<T*>(ptr) : nullptr; }
    T* operator->() const { return Followed(); }
    T& operator*() const { return *Followed(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* _other) const { return Get() == _other; }
    template <class U> bool operator==(const Ref<U>& _other) const { return Get() == _other.Get(); }
    ObjectId Id() const { return id; }

private:
    T* Followed() const {
        T* obj = Get();
        CP_ASSERT(obj != nullptr, "a handle to a freed or unset object is followed");
        return obj;
    }

    Object* ptr = nullptr;
    ObjectId id{};
};
