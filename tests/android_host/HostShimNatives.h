#pragma once
// The natives of tintaro.hosttest.HostShim, the test's stand-in for the
// GLSurfaceView: an EGL pbuffer of RGBA 8888 with an 8-bit stencil and no
// depth (what the view asks for), made current on the calling thread, and
// destroyed and made again to imitate a device that drops the context.
#ifndef TIN_JNI_TEST_SKIP
#include <jni.h>

namespace hosttest {

// Registers the natives on the shim's class; false (test failure) otherwise.
bool registerShimNatives(JNIEnv* env, jclass shim);

}  // namespace hosttest
#endif
