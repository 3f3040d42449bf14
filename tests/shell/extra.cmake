# The Android start-up hook, built into the test with the game linked in, as
# the device's library has it: the game's application factory replaces the
# hook's weak default (needs the JDK's jni.h).
if(JAVA_INCLUDE_PATH)
  target_sources(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/platform/android/AndroidAppInit.cpp
    ${CMAKE_SOURCE_DIR}/platform/android/JniLog.cpp)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/platform/android ${JAVA_INCLUDE_PATH}
    ${JAVA_INCLUDE_PATH2})
  target_compile_definitions(test_${name} PRIVATE TIN_TEST_ANDROID_HOOK=1)
endif()
