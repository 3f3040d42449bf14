# The Java host's classes that need the Android framework, compiled with
# -Xlint:all -Werror against stand-ins of the framework classes they use
# (tests/android_framework/java: the API as documented, with behaviour only
# where a test plays the framework), and the tests that run them on the JVM:
# the gallery through MediaStore or the media scanner, and the music player's
# asynchronous preparation and audio focus.
find_program(TIN_FRAMEWORK_JAVAC javac HINTS /usr/lib/jvm/java-17-openjdk-amd64/bin)
find_program(TIN_FRAMEWORK_JAVA java HINTS /usr/lib/jvm/java-17-openjdk-amd64/bin)
if(TIN_FRAMEWORK_JAVAC AND TIN_FRAMEWORK_JAVA)
  set(tin_fw_classes ${CMAKE_CURRENT_BINARY_DIR}/android_framework/classes)
  file(GLOB_RECURSE tin_fw_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/android_framework/java/*.java
    ${CMAKE_SOURCE_DIR}/platform/android/java/*.java)
  add_custom_command(OUTPUT ${tin_fw_classes}/.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${tin_fw_classes}
    COMMAND ${TIN_FRAMEWORK_JAVAC} -Xlint:all -Werror -d ${tin_fw_classes} ${tin_fw_sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${tin_fw_classes}/.stamp
    DEPENDS ${tin_fw_sources}
    COMMENT "Compiling the Java host against the framework stand-ins")
  add_custom_target(android_framework_classes ALL DEPENDS ${tin_fw_classes}/.stamp)
  foreach(test GalleryTest MusicTest PagePickerTest)
    add_test(NAME android_framework_${test}
      COMMAND ${TIN_FRAMEWORK_JAVA} -cp ${tin_fw_classes} tintaro.frameworktest.${test})
    set_tests_properties(android_framework_${test} PROPERTIES LABELS android_framework TIMEOUT 60)
  endforeach()
endif()
