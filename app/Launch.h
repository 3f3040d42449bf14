#pragma once
// What both runners do around the game: platform settings from the command
// line before anything else, then (with a GL context on the Director) the
// game's launch, and the shutdown.
#include "Options.h"

// Resource root, writable folder, content server, launch options.
void configurePlatform(const RunnerOptions& options);
// Fits the design area to the window, selects the 2D projection and runs the
// first scene.
void launchGame();
// Ends the running scene and drops GL objects while the context still exists.
void shutDownGame();
