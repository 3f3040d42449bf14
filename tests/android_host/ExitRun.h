#pragma once
// The child process of the exit test: the game through its Java host up to
// the exit dialog's yes, then the activity's System.exit.
#ifndef TIN_JNI_TEST_SKIP
namespace hosttest {

constexpr const char* kExitMarker = "the game ended; System.exit";

// Does not return when all goes well (System.exit ends the process).
int runGameToItsExit(const char* writable);

}  // namespace hosttest
#endif
