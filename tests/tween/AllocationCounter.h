#pragma once
// Counts heap allocations while armed, so a test can show that a steady frame allocates nothing.
namespace AllocationCounter {
void Arm();
/// Disarms and returns the allocations made since Arm.
int Disarm();
} // namespace AllocationCounter
