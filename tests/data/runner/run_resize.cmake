# Run by tests/runner.cmake:
#   cmake -DTINTARO=... -DCHECK=... -DDATA=... -DCOLOURING=... -DOUT=... -P run_resize.cmake
# Scripts that resize the window mid-session: a landscape window is filled
# to its corners (no bars), an upright one shows the game letterboxed with the
# turn-the-phone picture above it, and the stroke stays where the picture went.
file(REMOVE_RECURSE ${OUT})
function(play script extra)
  execute_process(
    COMMAND ${TINTARO} --headless --size 1136x640 ${extra} --script ${script}
            --out ${OUT}/shots --skip-unseen-frames --writable ${OUT}/writable
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tintaro ${script} failed (${rc}): ${err}")
  endif()
endfunction()
play(${DATA}/resize.txt "")
play(${COLOURING}/resize_paint.txt "--open;1;1")

# want: 0 the pixel must have the colour, 1 it must not.
function(pixel shot x y r g b tolerance want)
  execute_process(COMMAND ${CHECK} ${OUT}/shots/${shot}.png ${x} ${y} ${r} ${g} ${b} ${tolerance}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL want)
    message(FATAL_ERROR "${shot}.png (${x}, ${y}): ${err} (expected ${want})")
  endif()
endfunction()
function(filled shot w h)
  foreach(corner "1;1" "${w};1" "1;${h}" "${w};${h}")
    list(GET corner 0 x)
    list(GET corner 1 y)
    pixel(${shot} ${x} ${y} 0 0 0 8 1)
  endforeach()
endfunction()
function(letterboxed shot)
  pixel(${shot} 4 4 0 0 0 2 0)
  pixel(${shot} 635 1131 0 0 0 2 0)
  pixel(${shot} 320 194 0 0 0 8 1)    # the turn-the-phone picture in the upper bar
endfunction()

filled(home-4x3 1022 766)
filled(shelf-4x3 1022 766)
letterboxed(shelf-portrait)
filled(shelf-3x2 958 638)
# The stroke (design (700, 240) on 16:9) follows the picture: the design area
# moves by half the change of the window, the pixels scale with it.
set(red 230 30 40 10)
pixel(wide 700 400 ${red} 0)
pixel(four-three 653 469 ${red} 0)
pixel(three-two 612 400 ${red} 0)
pixel(upright 394 613 ${red} 0)
pixel(wide-again 700 400 ${red} 0)
filled(four-three 1022 766)
filled(three-two 958 638)
letterboxed(upright)

# A size the window cannot have stops the run before anything is played.
foreach(bad "resize 0 640" "resize 1136.5 640" "resize 9000 640" "resize 1136")
  file(WRITE ${OUT}/bad.txt "wait 0.1\n${bad}\n")
  execute_process(COMMAND ${TINTARO} --headless --script ${OUT}/bad.txt --out ${OUT}/bad-shots
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "bad.txt:2: ")
    message(FATAL_ERROR "'${bad}' gave ${rc}: ${err}")
  endif()
endforeach()
