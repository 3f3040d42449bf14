# test_android_host starts a real JVM and runs the whole game through the
# Java host's natives: the shipped plain-Java classes of
# platform/android/java, the test's doubles (asset reader on Resources/,
# recording sound player) and its stand-in for the GL view. It links the
# device library (glue + game + engine) in place of the desktop game, so that
# one copy of every symbol is in the process; the JVM's System.loadLibrary
# finds the same file.
if(TARGET tintaro_android AND TIN_JVM_LIBRARY)
  get_filename_component(tin_jdk_bin ${JAVA_INCLUDE_PATH}/../bin ABSOLUTE)
  find_program(TIN_JAVAC javac HINTS ${tin_jdk_bin} NO_DEFAULT_PATH)
  find_program(TIN_JAVAC javac)
endif()
if(TARGET tintaro_android AND TIN_JVM_LIBRARY AND TIN_JAVAC)
  set(tin_host_classes ${CMAKE_CURRENT_BINARY_DIR}/android_host/classes)
  file(GLOB tin_host_java CONFIGURE_DEPENDS ${dir}/java/tintaro/hosttest/*.java ${dir}/java/android/util/*.java)
  # The activity's device-services object: the JNI tests' recording double,
  # complete, under the name the natives are bound to.
  set(tin_services_template ${CMAKE_CURRENT_SOURCE_DIR}/jni/java/SystemFunctionDouble.java.in)
  set(tin_services_java ${CMAKE_CURRENT_BINARY_DIR}/android_host/java-src/com/common/android/jni/QVSystemFunction.java)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tin_services_template})
  file(READ ${tin_services_template} tin_services_text)
  string(REPLACE "@PACKAGE@" "com.common.android.jni" tin_services_text "${tin_services_text}")
  string(REPLACE "@CLASS@" "QVSystemFunction" tin_services_text "${tin_services_text}")
  file(WRITE ${tin_services_java} "${tin_services_text}")
  set(tin_host_sources ${TIN_ANDROID_PLAIN_JAVA} ${tin_host_java} ${tin_services_java})
  add_custom_command(OUTPUT ${tin_host_classes}/.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${tin_host_classes}
    COMMAND ${TIN_JAVAC} -Xlint:all -Werror -d ${tin_host_classes} ${tin_host_sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${tin_host_classes}/.stamp
    DEPENDS ${tin_host_sources}
    COMMENT "Compiling the Java host's classes and the host test's doubles")
  add_custom_target(test_android_host_classes DEPENDS ${tin_host_classes}/.stamp)
  add_dependencies(test_${name} test_android_host_classes)

  target_sources(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/jni/JvmFixture.cpp
    ${CMAKE_SOURCE_DIR}/app/Script.cpp ${CMAKE_SOURCE_DIR}/app/ScriptPlayer.cpp
    ${CMAKE_SOURCE_DIR}/app/ScriptedTimeOfDay.cpp)
  set_property(TARGET test_${name} PROPERTY LINK_LIBRARIES tintaro_android GTest::gtest
    ${TIN_JVM_LIBRARY} PkgConfig::EGL PkgConfig::GLES2 Threads::Threads)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/app)
  target_compile_definitions(test_${name} PRIVATE
    "TIN_JNI_CLASSES_DIR=\"${tin_host_classes}\"" "TIN_JNI_LIBRARY=\"$<TARGET_FILE:tintaro_android>\""
    "TIN_JNI_LIBRARY_DIR=\"$<TARGET_FILE_DIR:tintaro_android>\""
    "TIN_RESOURCES_DIR=\"${CMAKE_SOURCE_DIR}/Resources\"" "TIN_BINARY_DIR=\"${CMAKE_BINARY_DIR}\""
    "TIN_TEST_DATA_DIR=\"${CMAKE_CURRENT_SOURCE_DIR}/data\"")
else()
  target_compile_definitions(test_${name} PRIVATE
    "TIN_JNI_TEST_SKIP=\"no JDK (jni.h, libjvm, javac) in this build, or TINTARO_JNI is OFF\"")
endif()
