# Every LOAD segment of a shared library is aligned to at least 16 KB: what
# a device with 16 KB pages needs to map it (the store asks it of every
# native library from API 35).
#   cmake -DLIB=<libtintaro.so> -DREADELF=<readelf> -P check_page_alignment.cmake
execute_process(COMMAND ${READELF} -lW ${LIB} RESULT_VARIABLE rc OUTPUT_VARIABLE headers)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf cannot read ${LIB}")
endif()
string(REGEX MATCHALL "\n +LOAD +[^\n]+" loads "${headers}")
if(NOT loads)
  message(FATAL_ERROR "no LOAD segment in ${LIB}:\n${headers}")
endif()
foreach(load ${loads})
  string(REGEX MATCH "0x[0-9a-fA-F]+$" align "${load}")
  math(EXPR value "${align}")
  if(value LESS 16384)
    message(FATAL_ERROR "a LOAD segment of ${LIB} is aligned to ${align}, not 16 KB:${load}")
  endif()
endforeach()
message(STATUS "every LOAD segment of ${LIB} is aligned to 16 KB or more")
