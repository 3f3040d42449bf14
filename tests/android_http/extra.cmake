# test_android_http runs the HTTP client's tests of tests/network over the
# Android transport (HttpURLConnection in a real JVM): it links
# the device library (libtintaro.so), whose default transport is the Java one, in place of the
# desktop game, and compiles the network tests' sources once more.
if(TARGET tintaro_android AND TIN_JVM_LIBRARY)
  get_filename_component(tin_jdk_bin ${JAVA_INCLUDE_PATH}/../bin ABSOLUTE)
  find_program(TIN_JAVAC javac HINTS ${tin_jdk_bin} NO_DEFAULT_PATH)
  find_program(TIN_JAVAC javac)
endif()

if(TARGET tintaro_android AND TIN_JVM_LIBRARY AND TIN_JAVAC)
  set(tin_http_classes ${CMAKE_CURRENT_BINARY_DIR}/android_http/classes)
  set(tin_http_java ${CMAKE_SOURCE_DIR}/platform/android/java/com/common/android/game/UrlConnectionFetch.java)
  add_custom_command(OUTPUT ${tin_http_classes}/.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${tin_http_classes}
    COMMAND ${TIN_JAVAC} -Xlint:all -Werror -d ${tin_http_classes} ${tin_http_java}
    COMMAND ${CMAKE_COMMAND} -E touch ${tin_http_classes}/.stamp
    DEPENDS ${tin_http_java}
    COMMENT "Compiling the Android HTTP transport's Java class")
  add_custom_target(test_android_http_classes DEPENDS ${tin_http_classes}/.stamp)
  add_dependencies(test_${name} test_android_http_classes)

  target_sources(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/jni/JvmFixture.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/network/HttpClientTest.cpp ${CMAKE_CURRENT_SOURCE_DIR}/network/RedirectTest.cpp)
  set_property(TARGET test_${name} PROPERTY LINK_LIBRARIES tintaro_android GTest::gtest ${TIN_JVM_LIBRARY}
    Threads::Threads)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/platform/android ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
  target_compile_definitions(test_${name} PRIVATE
    "TIN_TEST_DATA_DIR=\"${CMAKE_CURRENT_SOURCE_DIR}/data\""
    "TIN_JNI_CLASSES_DIR=\"${tin_http_classes}\"" "TIN_JNI_LIBRARY=\"$<TARGET_FILE:tintaro_android>\""
    "TIN_HTTP_EXIT_PROBE=\"$<TARGET_FILE:test_${name}>\"")
else()
  target_compile_definitions(test_${name} PRIVATE
    "TIN_JNI_TEST_SKIP=\"no JDK (jni.h, libjvm, javac) in this build, or TINTARO_JNI is OFF\"")
endif()
