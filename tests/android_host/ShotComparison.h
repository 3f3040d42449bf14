#pragma once
// Compares the shots of two runs of the same script (by file name): how many
// pixels differ at all, how many by more than a small amount, and the
// largest difference of a channel.
#ifndef TIN_JNI_TEST_SKIP
#include <set>
#include <string>

namespace hosttest {

// Prints one line per shot of `expectedDir`; returns 0 when every shot of it
// exists in `actualDir` and is the same picture, 1 otherwise. The same: no
// channel off by more than rounding, except for the `varying` shots (file
// names), which vary between two runs of the headless runner as well.
int compareShots(const char* expectedDir, const char* actualDir, const std::set<std::string>& varying);

}  // namespace hosttest
#endif
