# What can be checked of the Android build without an SDK or NDK: the
# Gradle project's files read as Gradle and aapt would read them, the NDK
# build's CMake list configures into the link and sources the device needs
# and builds and links with a stand-in toolchain (the machine's compilers and
# libraries), and the library built here has 16 KB segments as the device
# build links them.
find_program(TIN_PYTHON3 python3)
find_program(TIN_NINJA ninja)
find_program(TIN_READELF readelf)
if(TIN_PYTHON3)
  add_test(NAME android_project_files
    COMMAND ${TIN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/data/android/check_project.py ${CMAKE_SOURCE_DIR})
  set_tests_properties(android_project_files PROPERTIES LABELS android_build TIMEOUT 60)
endif()
if(TIN_NINJA AND TIN_READELF)
  add_test(NAME android_ndk_build_list
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR} -DOUT=${CMAKE_BINARY_DIR}/android-ndk-list -DREADELF=${TIN_READELF}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/data/android/check_ndk_build.cmake)
  set_tests_properties(android_ndk_build_list PROPERTIES LABELS android_build TIMEOUT 600)
endif()
if(TARGET tintaro_android AND TIN_READELF)
  add_test(NAME android_library_16k_pages
    COMMAND ${CMAKE_COMMAND} -DLIB=$<TARGET_FILE:tintaro_android> -DREADELF=${TIN_READELF}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/data/android/check_page_alignment.cmake)
  set_tests_properties(android_library_16k_pages PROPERTIES LABELS android_build TIMEOUT 60)
endif()
