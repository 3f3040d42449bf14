#pragma once
#include "Options.h"

// Opens the window and runs the real-clock main loop until the game ends or
// the window closes. Returns the process exit code.
int runDesktop(const RunnerOptions& options);
