#pragma once
// Compares the shots of two runs of the same script (by file name): how many
// pixels differ at all, how many by more than a small amount, and the
// largest difference of a channel.
#ifndef TIN_JNI_TEST_SKIP
#include <set>
#include <string>

namespace hosttest {

// Prints one line per shot of `expectedDir`; returns 0 when every shot of it
// exists in `actualDir` and shows the same picture, 1 otherwise: "same" when
// no channel is off by more than rounding, "near" when a few pixels differ as
// between two runs of the headless runner (more for the `varying` shots,
// file names), "FAIL" beyond; at least half must be "same".
int compareShots(const char* expectedDir, const char* actualDir, const std::set<std::string>& varying);

}  // namespace hosttest
#endif
