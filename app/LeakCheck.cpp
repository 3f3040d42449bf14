#include "LeakCheck.h"

#if defined(__SANITIZE_ADDRESS__)
#define TIN_HAS_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIN_HAS_LSAN 1
#endif
#endif

#ifdef TIN_HAS_LSAN
#include <sanitizer/lsan_interface.h>

// Ends the process (exit code 23) when there are leaks; the check at exit
// then does not run again.
void checkForLeaksNow() {
    __lsan_do_leak_check();
}
#else
void checkForLeaksNow() {}
#endif
