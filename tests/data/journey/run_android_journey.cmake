# Run by tests/journey_android.cmake:
#   cmake -DHOST=... -DDATA=... -DHEADLESS_SHOTS=... -DOUT=... -P run_android_journey.cmake
# The five launches of the journey replayed through the Java host (one
# process each, one writable folder), then every shot compared with the
# headless runner's shot of the same name (the journey test's).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(step 1-first-launch 2-reset 3-background-elsewhere 4-background-colouring 5-music-off-and-exit)
  execute_process(
    COMMAND ${HOST} --journey ${DATA}/${step}.txt ${OUT}/shots ${OUT}/writable
    RESULT_VARIABLE rc OUTPUT_FILE ${OUT}/${step}.log ERROR_FILE ${OUT}/${step}.log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the journey through the Java host failed at ${step} (exit ${rc}); see ${OUT}/${step}.log")
  endif()
endforeach()
# The shots that vary most between two runs of the headless runner too
# (seen: up to 7 % of the book opening's pixels on a loaded machine).
execute_process(COMMAND ${HOST} --compare-shots ${HEADLESS_SHOTS} ${OUT}/shots
    03-opening.png 10-coloured.png 16-picture-2.png
  RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "shots through the Java host differ from the headless runner's")
endif()
