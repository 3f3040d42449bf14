# Run by tests/deterministic_run.cmake:
#   cmake -DTINTARO=... -DSCRIPT=... -DOUT=... -P run_twice.cmake
# One script played twice, each time on a fresh writable folder: every shot
# of the second run is the first run's, byte for byte. The second run leaves
# the frames no shot reads undrawn, which must change no picture either.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(first_flags "")
set(second_flags --skip-unseen-frames)
foreach(run first second)
  execute_process(
    COMMAND ${TINTARO} --headless --size 1136x640 --script ${SCRIPT} --out ${OUT}/${run} ${${run}_flags}
      --writable ${OUT}/${run}-writable --content-server http://127.0.0.1:9/
    RESULT_VARIABLE rc OUTPUT_FILE ${OUT}/${run}.log ERROR_FILE ${OUT}/${run}.log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${run} run failed (${rc}); its log is ${OUT}/${run}.log")
  endif()
endforeach()
file(GLOB shots RELATIVE ${OUT}/first ${OUT}/first/*.png)
file(GLOB again RELATIVE ${OUT}/second ${OUT}/second/*.png)
list(LENGTH shots count)
if(count EQUAL 0 OR NOT shots STREQUAL again)
  message(FATAL_ERROR "the two runs wrote different shots: '${shots}' and '${again}'")
endif()
set(differ "")
foreach(shot ${shots})
  file(SHA256 ${OUT}/first/${shot} a)
  file(SHA256 ${OUT}/second/${shot} b)
  if(NOT a STREQUAL b)
    list(APPEND differ ${shot})
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "the same script gave different pictures in ${differ} (${OUT}/first and ${OUT}/second)")
endif()
message("${count} shots identical")
