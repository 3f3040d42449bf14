#pragma once
// A touch script of the headless runner (the same files, the same commands)
// replayed through the Java host: frames, fingers and the back key go
// through the host's classes and the natives; every `background` pauses,
// drops the GL context and makes a new one, as a device may, and the
// `foreground` after it resumes. Shots are written like the headless
// runner's, so the two can be compared pixel for pixel.
#ifndef TIN_JNI_TEST_SKIP
namespace hosttest {

// The gallery goes below `sdCardDir`, the device's shared storage. Returns
// the process exit code: 0 played, 1 the script failed while playing, 2 the
// script or the set-up is wrong.
int replayJourney(const char* scriptPath, const char* shotsDir, const char* writableDir,
                  const char* sdCardDir);

}  // namespace hosttest
#endif
