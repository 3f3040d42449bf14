#include "engine/base/ThreadPriority.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#endif

namespace tin {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void lowerCurrentThreadPriority() {
    constexpr int kBackgroundStep = 10;
    constexpr int kLowest = 19;
    // On Linux a nice value belongs to a thread, named by its id.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    if (now == -1 && errno != 0) return;
    setpriority(PRIO_PROCESS, thread, std::min(kLowest, now + kBackgroundStep));
}
#else
void lowerCurrentThreadPriority() {}
#endif

}  // namespace tin
