# Run by tests/runner.cmake:
#   cmake -DTINTARO=... -DCHECK=... -DDATA=... -DOUT=... -P run_scripts.cmake
# The pixel checks follow the first scene (the home scene) and the shelf its
# logo opens; the whole journey is tests/journey.cmake's.
file(REMOVE_RECURSE ${OUT})

function(run_tintaro script out_var err_var rc_var)
  execute_process(
    COMMAND ${TINTARO} --headless --size 960x640 --script ${script} --out ${OUT}/shots --writable ${OUT}/writable --content-server http://127.0.0.1:9/
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
endfunction()

function(expect_pixel file x y r g b)
  execute_process(COMMAND ${CHECK} ${OUT}/shots/${file} ${x} ${y} ${r} ${g} ${b} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pixel check failed: ${err}")
  endif()
endfunction()

# A good script: both shots written, the home scene first (the logo's cream
# sign), the shelf after a tap on the logo (its wooden floor).
run_tintaro(${DATA}/home.txt out err rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tintaro failed (${rc}): ${err}")
endif()
foreach(shot start shelf)
  if(NOT EXISTS ${OUT}/shots/${shot}.png)
    message(FATAL_ERROR "shot ${shot}.png was not written: ${err}")
  endif()
endforeach()
expect_pixel(start.png 320 545 255 246 223)
expect_pixel(shelf.png 480 620 201 138 75)

# A broken script: non-zero exit, the message names the file and line, and
# nothing of it is played.
file(REMOVE_RECURSE ${OUT}/shots)
run_tintaro(${DATA}/broken.txt out err rc)
if(rc EQUAL 0)
  message(FATAL_ERROR "a broken script was accepted")
endif()
if(NOT err MATCHES "broken.txt:4: 'drag' takes X1 Y1 X2 Y2 SECONDS")
  message(FATAL_ERROR "unclear message for a broken script: ${err}")
endif()
if(EXISTS ${OUT}/shots/early.png)
  message(FATAL_ERROR "a broken script was partly played")
endif()

# A script that fails while playing: a finger released that is not down.
run_tintaro(${DATA}/unpressed.txt out err rc)
if(rc EQUAL 0 OR NOT err MATCHES "unpressed.txt:3: finger 2 is not down")
  message(FATAL_ERROR "releasing a finger that is not down: rc ${rc}, ${err}")
endif()
