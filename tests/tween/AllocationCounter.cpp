// The replaced global allocation functions live alone in this unit, so no caller inlines them.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Replaces the global operator new and delete with versions built on malloc and free, and counts
// requests while armed is set. Arm zeroes the count before it starts counting, and Disarm stops
// before it reads. The array forms forward to the single-object forms, so a request counts once.
std::atomic<bool> armed{false};
std::atomic<int> count{0};
} // namespace

void AllocationCounter::Arm() {
    count = 0;
    armed = true;
}
int AllocationCounter::Disarm() {
    armed = false;
    return count.load();
}

void* operator new(std::size_t _n) {
    if (armed) ++count;
    // malloc may return null for zero bytes, which would look like failure here, so a zero-size
    // request asks for one.
    if (void* p = std::malloc(_n ? _n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* _p) noexcept {
    std::free(_p);
}
void operator delete(void* _p, std::size_t) noexcept {
    std::free(_p);
}
void* operator new[](std::size_t _n) {
    return operator new(_n);
}
void operator delete[](void* _p) noexcept {
    std::free(_p);
}
void operator delete[](void* _p, std::size_t) noexcept {
    std::free(_p);
}
void* operator new(std::size_t _n, const std::nothrow_t&) noexcept {
    if (armed) ++count;
    return std::malloc(_n ? _n : 1);
}
void* operator new[](std::size_t _n, const std::nothrow_t& _t) noexcept {
    return operator new(_n, _t);
}
void operator delete(void* _p, const std::nothrow_t&) noexcept {
    std::free(_p);
}
void operator delete[](void* _p, const std::nothrow_t&) noexcept {
    std::free(_p);
}
