# Configures the NDK build's CMake list with the stand-in toolchain and a
# prefix of empty stand-in libraries, then reads the commands the build
# would run: the device library's sources, its libraries and its link flags.
#   cmake -DSRC=<repo> -DOUT=<scratch folder> -P check_ndk_build.cmake
file(REMOVE_RECURSE ${OUT})
set(prefix ${OUT}/libs/arm64-v8a)
foreach(lib png16 jpeg freetype pugixml z)
  file(WRITE ${prefix}/lib/lib${lib}.a "")
endforeach()
file(WRITE ${prefix}/include/rapidjson/document.h "")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SRC}/platform/android/app/src/main/cpp -B ${OUT}/build -G Ninja
    -DCMAKE_TOOLCHAIN_FILE=${SRC}/tests/data/android/standin-toolchain.cmake -DANDROID_ABI=arm64-v8a
    -DTIN=${SRC} -DTIN_ANDROID_LIBS=${OUT}/libs
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the NDK build's CMake list does not configure:\n${out}\n${err}")
endif()
execute_process(COMMAND ninja -C ${OUT}/build -t commands tintaro RESULT_VARIABLE rc OUTPUT_VARIABLE commands)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ninja cannot list the library's commands")
endif()
string(REGEX MATCH "[^\n]*-o libtintaro.so[^\n]*" link "${commands}")
if(NOT link)
  message(FATAL_ERROR "no link of libtintaro.so among:\n${commands}")
endif()
set(failures "")
foreach(wanted "-Wl,--no-undefined" "-Wl,-z,max-page-size=16384" "-llog" "-landroid" "-lGLESv2" "-lEGL"
    "libs/arm64-v8a/lib/libpng16.a" "libs/arm64-v8a/lib/libjpeg.a" "libs/arm64-v8a/lib/libfreetype.a"
    "libs/arm64-v8a/lib/libpugixml.a" "libs/arm64-v8a/lib/libz.a")
  string(FIND "${link}" "${wanted}" at)
  if(at EQUAL -1)
    string(APPEND failures "the link lacks ${wanted}\n")
  endif()
endforeach()
# zlib after the libraries that use it (static libraries are searched once, in order).
string(FIND "${link}" "libpng16.a" png)
string(FIND "${link}" "libfreetype.a" freetype)
string(FIND "${link}" "libz.a" zlib)
if(zlib LESS png OR zlib LESS freetype)
  string(APPEND failures "libz.a comes before a library that needs it\n")
endif()
foreach(source platform/android/JavaHttpTransport.cpp platform/android/AndroidBackends.cpp
    platform/android/JniEntryPoints.cpp app/Lifecycle.cpp engine/network/HttpClient.cpp Classes/AppLauncher.cpp)
  string(FIND "${commands}" "${SRC}/${source}" at)
  if(at EQUAL -1)
    string(APPEND failures "${source} is not compiled\n")
  endif()
endforeach()
foreach(left_out engine/network/curl/ engine/platform/sdl/ engine/platform/egl/ engine/audio/sdl/ platform/desktop/
    platform/web/)
  string(FIND "${commands}" "${SRC}/${left_out}" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "${left_out} is compiled into the device library\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "the NDK build's list configures; its link and sources are as the device needs")
