# Stands in for the NDK's android.toolchain.cmake where there is no NDK: the
# variables an NDK build of platform/android/app/src/main/cpp reads, with
# the machine's own compilers. Configuring (and listing the build's
# commands) checks the list itself; nothing built with it runs on a device.
set(ANDROID TRUE)
if(NOT ANDROID_ABI)
  set(ANDROID_ABI arm64-v8a)
endif()
if(NOT ANDROID_PLATFORM)
  set(ANDROID_PLATFORM android-21)
endif()
set(ANDROID_STL c++_shared)
