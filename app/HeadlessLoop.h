#pragma once
#include "Options.h"

// Plays options.scriptPath on an EGL context with fixed 1/60 s frames.
// Returns the process exit code: 0 done, 1 the script failed while playing,
// 2 the script or the set-up is wrong.
int runHeadless(const RunnerOptions& options);
