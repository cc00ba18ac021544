#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// Every allocation of the program passes through here. The replacement pairs malloc with free on
// purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
long long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace allocation_counter {

long long Count() { return allocations; }

}  // namespace allocation_counter
