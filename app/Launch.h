#pragma once
// What both runners do around the game: platform settings from the command
// line before anything else, then (with a GL context on the Director) the
// game's launch, and the shutdown.
#include "Options.h"

// Resource root, writable folder, content server.
void configurePlatform(const RunnerOptions& options);
// Makes the game's application object (once per process), handing it what
// the runner was asked that the game decides on (the picture to open).
void createGame(const RunnerOptions& options);
// The Director has its GL context: the application's launch. False when the
// game could not start (the Director has then ended).
bool launchGame();
// Ends the running scene and drops GL objects while the context still
// exists; the application object goes last.
void shutDownGame();
