# Run by tests/journey.cmake:
#   cmake -DTINTARO=... -DPYTHON=... -DDATA=... -DOUT=... -P run_journey.cmake
# Five launches on one device (one writable folder), each a script of the
# journey; after each, check_journey.py looks at its shots, its log and the
# files it left.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
# The device's shared storage, where the gallery's pictures go.
set(ENV{TINTARO_SDCARD} ${OUT}/sdcard)
foreach(step 1-first-launch 2-reset 3-background-elsewhere 4-background-colouring 5-music-off-and-exit)
  execute_process(
    COMMAND ${TINTARO} --headless --size 1136x640 --script ${DATA}/${step}.txt --out ${OUT}/shots --skip-unseen-frames
      --writable ${OUT}/writable --content-server http://127.0.0.1:9/
    RESULT_VARIABLE rc OUTPUT_FILE ${OUT}/${step}.log ERROR_FILE ${OUT}/${step}.log)
  execute_process(
    COMMAND ${PYTHON} ${DATA}/check_journey.py ${step} ${OUT}/shots ${OUT}/writable ${OUT}/${step}.log ${rc}
    RESULT_VARIABLE checked OUTPUT_VARIABLE report ERROR_VARIABLE report)
  message("== ${step} (exit ${rc})\n${report}")
  if(NOT checked EQUAL 0)
    message(FATAL_ERROR "the journey failed at ${step}; its log is ${OUT}/${step}.log")
  endif()
endforeach()
# Step 6 on each window shape (16:9, 3:2, 4:3), each on a device of its own:
# undo and redo, the reset question, the fill pen.
foreach(size 1136x640 960x640 1024x768)
  set(step 6-forgiving-${size})
  execute_process(
    COMMAND ${TINTARO} --headless --size ${size} --script ${DATA}/${step}.txt --out ${OUT}/shots-${size} --skip-unseen-frames
      --writable ${OUT}/writable-${size} --content-server http://127.0.0.1:9/ --open 1 1
    RESULT_VARIABLE rc OUTPUT_FILE ${OUT}/${step}.log ERROR_FILE ${OUT}/${step}.log)
  execute_process(
    COMMAND ${PYTHON} ${DATA}/check_journey.py 6-forgiving ${OUT}/shots-${size} ${OUT}/writable-${size}
      ${OUT}/${step}.log ${rc}
    RESULT_VARIABLE checked OUTPUT_VARIABLE report ERROR_VARIABLE report)
  message("== ${step} (exit ${rc})\n${report}")
  if(NOT checked EQUAL 0)
    message(FATAL_ERROR "the journey failed at ${step}; its log is ${OUT}/${step}.log")
  endif()
endforeach()
