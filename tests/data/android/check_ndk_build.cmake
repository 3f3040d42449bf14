# The NDK build's CMake list, configured with the stand-in toolchain: first
# the commands it would run (the device library's sources, libraries and link
# flags), then, with the machine's own builds of the same libraries standing
# in for scripts/android-libs's (its shared ones, under the static names: the
# linker goes by a file's contents, and Debian's static ones are not
# position-independent) and empty stand-ins of liblog and
# libandroid, the build itself: every source compiles and the library links
# with nothing undefined, 16 KB segments and its JNI entry points exported.
#   cmake -DSRC=<repo> -DOUT=<scratch folder> -DREADELF=<readelf> -P check_ndk_build.cmake
file(REMOVE_RECURSE ${OUT})
set(prefix ${OUT}/libs/arm64-v8a)
set(host_libs /usr/lib/x86_64-linux-gnu)
file(MAKE_DIRECTORY ${prefix}/lib ${prefix}/include ${OUT}/stubs)
foreach(lib png16 jpeg freetype pugixml z)
  if(NOT EXISTS ${host_libs}/lib${lib}.so)
    message(FATAL_ERROR "no ${host_libs}/lib${lib}.so to stand in for the device's (scripts/install-deps)")
  endif()
  file(CREATE_LINK ${host_libs}/lib${lib}.so ${prefix}/lib/lib${lib}.a SYMBOLIC)
endforeach()
file(CREATE_LINK /usr/include/rapidjson ${prefix}/include/rapidjson SYMBOLIC)
file(CREATE_LINK /usr/include/freetype2 ${prefix}/include/freetype2 SYMBOLIC)
file(WRITE ${OUT}/stubs/empty.c "")
foreach(lib log android)
  execute_process(COMMAND cc -shared -o ${OUT}/stubs/lib${lib}.so ${OUT}/stubs/empty.c RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot make a stand-in lib${lib}.so")
  endif()
endforeach()
find_program(ccache ccache)
set(launcher "")
if(ccache)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${ccache})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SRC}/platform/android/app/src/main/cpp -B ${OUT}/build -G Ninja
    -DCMAKE_TOOLCHAIN_FILE=${SRC}/tests/data/android/standin-toolchain.cmake -DANDROID_ABI=arm64-v8a
    -DTIN=${SRC} -DTIN_ANDROID_LIBS=${OUT}/libs
    -DCMAKE_SHARED_LINKER_FLAGS=-L${OUT}/stubs ${launcher}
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

cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
set(jobs ${cores})
if(jobs GREATER 4)
  set(jobs 4)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${OUT}/build -j ${jobs} RESULT_VARIABLE rc OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]*(error|undefined reference|multiple definition)[^\n]*" errors "${out}\n${err}")
  string(REPLACE ";" "\n" errors "${errors}")
  message(FATAL_ERROR "the NDK build's list does not build:\n${errors}")
endif()
set(lib ${OUT}/build/libtintaro.so)
execute_process(COMMAND ${CMAKE_COMMAND} -DLIB=${lib} -DREADELF=${READELF}
  -P ${CMAKE_CURRENT_LIST_DIR}/check_page_alignment.cmake RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the device library's segments are not 16 KB aligned")
endif()
execute_process(COMMAND ${READELF} --dyn-syms -W ${lib} OUTPUT_VARIABLE symbols)
foreach(entry Java_com_common_android_LaunchActivity_nativeInit Java_com_common_android_jni_QVSystemFunction_nativeInit
    Java_com_common_android_game_GameNatives_nativeDrawFrame tin_android_app_init)
  if(NOT symbols MATCHES "GLOBAL +DEFAULT +[0-9]+ ${entry}\n")
    message(FATAL_ERROR "the device library does not export ${entry}")
  endif()
endforeach()
message(STATUS "the NDK build's list configures, builds and links as the device needs")
