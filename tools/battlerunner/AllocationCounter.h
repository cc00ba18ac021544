#pragma once
// Counts every heap allocation of the program it is linked into: AllocationCounter.cpp replaces the
// global operator new. Link the object library `allocation_counter` into one program only where the
// count is wanted (the battle's allocation tests and its benchmark).

namespace allocation_counter {

// The allocations made so far; a step's allocations are the difference across it.
long long Count();

}  // namespace allocation_counter
