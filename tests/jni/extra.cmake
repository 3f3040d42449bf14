# test_jni starts a real JVM and drives the JNI bridge the way the Java layer
# does: through libtintaro_jni. It links that library (which carries the
# engine) in place of the game library, whose device services are the
# desktop's, so that one copy of every symbol is in the process.
if(TARGET tintaro_jni AND TIN_JVM_LIBRARY)
  get_filename_component(tin_jdk_bin ${JAVA_INCLUDE_PATH}/../bin ABSOLUTE)
  find_program(TIN_JAVAC javac HINTS ${tin_jdk_bin} NO_DEFAULT_PATH)
  find_program(TIN_JAVAC javac)
endif()

if(TARGET tintaro_jni AND TIN_JVM_LIBRARY AND TIN_JAVAC)
  set(tin_java_src ${CMAKE_CURRENT_BINARY_DIR}/jni/java-src)
  set(tin_java_classes ${CMAKE_CURRENT_BINARY_DIR}/jni/classes)
  set(tin_java_template ${dir}/java/SystemFunctionDouble.java.in)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tin_java_template})
  file(READ ${tin_java_template} tin_template)

  # The complete double under the name the natives are bound to, and one
  # double per method of the bridge's table that lacks just that method.
  # The activity's nativeInit binds the downloads' class, which is there as on a device.
  set(tin_java_sources ${dir}/java/com/common/android/LaunchActivity.java
    ${CMAKE_SOURCE_DIR}/platform/android/java/com/common/android/game/UrlConnectionFetch.java)
  string(REPLACE "@PACKAGE@" "com.common.android.jni" tin_text "${tin_template}")
  string(REPLACE "@CLASS@" "QVSystemFunction" tin_text "${tin_text}")
  file(WRITE ${tin_java_src}/com/common/android/jni/QVSystemFunction.java "${tin_text}")
  list(APPEND tin_java_sources ${tin_java_src}/com/common/android/jni/QVSystemFunction.java)
  string(REGEX MATCHALL "// @[A-Za-z0-9]+" tin_markers "${tin_template}")
  foreach(marker ${tin_markers})
    string(SUBSTRING "${marker}" 4 -1 method)
    string(REGEX REPLACE "\n[^\n]*// @${method}\n" "\n" tin_text "${tin_template}")
    string(REPLACE "@PACKAGE@" "tintaro.jnitest" tin_text "${tin_text}")
    string(REPLACE "@CLASS@" "Without_${method}" tin_text "${tin_text}")
    file(WRITE ${tin_java_src}/tintaro/jnitest/Without_${method}.java "${tin_text}")
    list(APPEND tin_java_sources ${tin_java_src}/tintaro/jnitest/Without_${method}.java)
  endforeach()

  add_custom_command(OUTPUT ${tin_java_classes}/.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${tin_java_classes}
    COMMAND ${TIN_JAVAC} -Xlint:all -Werror -d ${tin_java_classes} ${tin_java_sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${tin_java_classes}/.stamp
    DEPENDS ${tin_java_sources} ${tin_java_template}
    COMMENT "Compiling the Java test doubles of the JNI bridge")
  add_custom_target(test_jni_classes DEPENDS ${tin_java_classes}/.stamp)
  add_dependencies(test_${name} test_jni_classes)

  set_property(TARGET test_${name} PROPERTY LINK_LIBRARIES tintaro_jni GTest::gtest GTest::gtest_main
    ${TIN_JVM_LIBRARY} Threads::Threads)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(test_${name} PRIVATE
    "TIN_JNI_CLASSES_DIR=\"${tin_java_classes}\"" "TIN_JNI_LIBRARY=\"$<TARGET_FILE:tintaro_jni>\"")
else()
  target_compile_definitions(test_${name} PRIVATE
    "TIN_JNI_TEST_SKIP=\"no JDK (jni.h, libjvm, javac) in this build, or TINTARO_JNI is OFF\"")
endif()
