# Run by tests/open_picture.cmake:
#   cmake -DTINTARO=... -DCHECK=... -DDATA=... -DOUT=... -P run_open.cmake
# --open starts in the colouring scene; what is painted is on the screen and,
# after the trip to the background, in the picture's progress files.
file(REMOVE_RECURSE ${OUT})
execute_process(
  COMMAND ${TINTARO} --headless --size 1136x640 --open 1 1 --script ${DATA}/open_paint.txt
          --out ${OUT}/shots --skip-unseen-frames --writable ${OUT}/writable
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tintaro failed (${rc}): ${err}")
endif()

function(expect_pixel x y r g b)
  execute_process(COMMAND ${CHECK} ${OUT}/shots/painted.png ${x} ${y} ${r} ${g} ${b} 6
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pixel check failed: ${err}")
  endif()
endfunction()
# (x, y from the top left.) The stroke in the marker's first colour, white
# paper beside it, the picture's outline.
expect_pixel(700 400 230 30 40)
expect_pixel(1000 300 255 255 255)

set(pack ${OUT}/writable/TintaroPacks/Pack1)
foreach(file L01_history_picture.png L01_history_logo.png)
  if(NOT EXISTS ${pack}/${file})
    message(FATAL_ERROR "going to the background did not store ${file}: ${err}")
  endif()
endforeach()
