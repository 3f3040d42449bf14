#pragma once
// The natives of tintaro.hosttest.GLThreadView, the test's stand-in for the
// GLSurfaceView: an EGL context and a pbuffer of RGBA 8888 with an 8-bit
// stencil and no depth (what the view asks for) as its window, made current
// on its GL thread, and destroyed and made again to imitate a device that
// drops the context or the surface; and HostShim's, which runs a task of the
// test on that thread.
#ifndef TIN_JNI_TEST_SKIP
#include <jni.h>

namespace hosttest {

// Registers the natives on the shim's and the view's classes; false (test
// failure) otherwise.
bool registerShimNatives(JNIEnv* env, jclass shim, jclass view);

}  // namespace hosttest
#endif
