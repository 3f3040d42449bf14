#include "engine/base/LargeAllocations.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tin {

void returnLargeAllocationsToTheSystem() {
#if defined(__GLIBC__)
    // A fixed threshold also turns off the library's own raising of it after
    // each large free, which is what kept those buffers in the heap.
    constexpr int kLargeBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBytes);
#endif
}

}  // namespace tin
