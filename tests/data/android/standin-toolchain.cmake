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
# The NDK's sysroot brings jni.h; here the JDK's stands in (EGL and GLES2
# headers are the machine's own).
foreach(jdk $ENV{JAVA_HOME} /usr/lib/jvm/java-17-openjdk-amd64 /usr/lib/jvm/default-java)
  if(EXISTS ${jdk}/include/jni.h)
    set(CMAKE_C_FLAGS_INIT "-isystem ${jdk}/include -isystem ${jdk}/include/linux")
    set(CMAKE_CXX_FLAGS_INIT "-isystem ${jdk}/include -isystem ${jdk}/include/linux")
    break()
  endif()
endforeach()
