#pragma once
// UiEvent: the handlers a control calls (a button's click, a slider's new value).
//
// Two kinds of handler:
//  - a function (AddListener(std::function)), for code that wires itself at run time;
//  - a method of a component (AddListener(component, &Class::Method[, argument])), which a
//    cloned hierarchy keeps, aimed at the clone's own component when the target is part of it
//    (a tile template's sell button calls the new tile's Sell). A target that is gone is skipped.
// Functions are not copied into clones: they may capture anything.
//
// Handlers may add or remove handlers while the event runs; additions run from the next call.
// A handler that throws is logged and the others still run.
#include "platform/core/Component.h"
#include "platform/core/Guarded.h"
#include "platform/core/Ref.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& _other) : nextId(_other.nextId) {
        // Reserved first: the handles copied here must not move before the clone re-aims them.
        size_t n = 0;
        for (const Entry& e : _other.entries)
            n += e.bound && !e.removed ? 1 : 0;
        entries.reserve(n);
        for (const Entry& e : _other.entries)
            if (e.bound && !e.removed) entries.push_back(e);
    }
    UiEvent& operator=(const UiEvent&) = delete;

    /// Returns an id for RemoveListener.
    int AddListener(Listener _listener) {
        Entry e;
        e.id = ++nextId;
        e.listener = std::move(_listener);
        return Add(std::move(e));
    }
    /// Calls _method on _target (a component); the event's arguments are dropped.
    template <class T> int AddListener(T* _target, void (T::*_method)()) {
        return AddBound(_target, [_method](Component& _c, Args...) { (static_cast<T&>(_c).*_method)(); });
    }
    /// Calls _method on _target with the event's arguments.
    template <class T>
    requires(sizeof...(Args) > 0) int AddListener(T* _target, void (T::*_method)(Args...)) {
        return AddBound(_target,
                        [_method](Component& _c, Args... _a) { (static_cast<T&>(_c).*_method)(_a...); });
    }
    /// Calls _method on _target with a fixed argument (a tab button and its index).
    template <class T, class A, class V>
    requires std::is_convertible_v<V, A>
    int AddListener(T* _target, void (T::*_method)(A), V _argument) {
        return AddBound(_target, [_method, a = static_cast<std::decay_t<A>>(_argument)](
                                     Component& _c, Args...) { (static_cast<T&>(_c).*_method)(a); });
    }

    void RemoveListener(int _id) {
        for (Entry& e : entries)
            if (e.id == _id) e.removed = true;
        for (Entry& e : pending)
            if (e.id == _id) e.removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (Entry& e : entries)
            e.removed = true;
        pending.clear();
        Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.removed ? 0 : 1;
        for (const Entry& e : pending)
            n += e.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... _args) {
        ++invoking;
        const size_t n = entries.size();
        for (size_t i = 0; i < n; ++i) {
            Entry& e = entries[i];
            if (e.removed) continue;
            Guarded("a HUD event handler", [&] {
                if (e.bound) {
                    if (Component* target = e.target.Get()) e.bound(*target, _args...);
                } else if (e.listener) {
                    e.listener(_args...);
                }
            });
        }
        if (--invoking == 0) {
            for (Entry& e : pending)
                entries.push_back(std::move(e));
            pending.clear();
            Compact();
        }
    }

private:
    struct Entry {
        int id = 0;
        Listener listener;
        Ref<Component> target;
        std::function<void(Component&, Args...)> bound;
        bool removed = false;
    };

    template <class T, class F> int AddBound(T* _target, F&& _call) {
        static_assert(std::is_base_of_v<Component, T>, "handler targets are components");
        Entry e;
        e.id = ++nextId;
        e.target = Ref<Component>(static_cast<Component*>(_target));
        e.bound = std::forward<F>(_call);
        return Add(std::move(e));
    }
    int Add(Entry _e) {
        const int id = _e.id;
        (invoking > 0 ? pending : entries).push_back(std::move(_e));
        return id;
    }
    void Compact() {
        if (invoking == 0) std::erase_if(entries, [](const Entry& _e) { return _e.removed; });
    }

    std::vector<Entry> entries;
    std::vector<Entry> pending; // added while running
    int nextId = 0;
    int invoking = 0;
};
