# Run by tests/relative_writable.cmake:
#   cmake -DTINTARO=... -DCHECK=... -DPAINT=... -DDATA=... -DOUT=... -P run_relative_writable.cmake
# A relative writable folder is the same folder at every launch from the same
# working directory: what one launch painted and stored, the next one shows.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/cwd)
set(common --headless --skip-unseen-frames --size 1136x640 --open 1 1 --content-server http://127.0.0.1:9/)

function(run name)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${OUT}/cwd
    RESULT_VARIABLE rc OUTPUT_FILE ${OUT}/${name}.log ERROR_FILE ${OUT}/${name}.log)
  set(rc ${rc} PARENT_SCOPE)
  file(READ ${OUT}/${name}.log log)
  set(log "${log}" PARENT_SCOPE)
endfunction()

# First launch: a stroke, then the background stores the progress.
run(paint ${TINTARO} ${common} --script ${PAINT} --out ${OUT}/shots --writable rel)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first launch failed (${rc}): ${log}")
endif()
if(NOT EXISTS ${OUT}/cwd/rel/TintaroPacks/Pack1/L01_history_picture.png)
  message(FATAL_ERROR "the progress picture is not in the relative folder: ${log}")
endif()

# Second launch, the folder named through the environment this time.
run(look ${CMAKE_COMMAND} -E env TINTARO_WRITABLE=rel ${TINTARO} ${common} --script ${DATA}/open_look.txt
  --out ${OUT}/shots)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the second launch failed (${rc}): ${log}")
endif()
# The first launch's stroke, in the marker's first colour.
execute_process(COMMAND ${CHECK} ${OUT}/shots/opened.png 700 400 230 30 40 6
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the second launch lost the first one's colouring: ${err}")
endif()
string(FIND "${log}" "writable folder: ${OUT}/cwd/rel/" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the folder was not made absolute: ${log}")
endif()
string(FIND "${log}" "no settings at" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the settings of the first launch were not found: ${log}")
endif()

# An empty folder is refused, with the reason.
# (Not through run(): a list drops its empty items.)
execute_process(COMMAND ${TINTARO} ${common} --script ${DATA}/open_look.txt --out ${OUT}/shots --writable ""
  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
string(FIND "${log}" "--writable needs a folder" at)
if(NOT rc EQUAL 2 OR at EQUAL -1)
  message(FATAL_ERROR "an empty --writable was not refused (${rc}): ${log}")
endif()
