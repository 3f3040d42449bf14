# Run by tests/journey_android.cmake:
#   cmake -DHOST=... -DDATA=... -DHEADLESS_SHOTS=... -DOUT=... -P run_android_journey.cmake
# The five launches of the journey replayed through the Java host (one
# process each, one writable folder, one shared storage), then every shot
# compared with the headless runner's shot of the same name (the journey
# test's): they must agree up to rounding.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(step 1-first-launch 2-reset 3-background-elsewhere 4-background-colouring 5-music-off-and-exit)
  execute_process(
    COMMAND ${HOST} --journey ${DATA}/${step}.txt ${OUT}/shots ${OUT}/writable ${OUT}/sdcard
    RESULT_VARIABLE rc OUTPUT_FILE ${OUT}/${step}.log ERROR_FILE ${OUT}/${step}.log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the journey through the Java host failed at ${step} (exit ${rc}); see ${OUT}/${step}.log")
  endif()
endforeach()

# The save's toast: the desktop runner draws "Saved!" into its frame; on a
# device the toast is a window of the system's over the view, never in the
# game's frame, so the Java host hands it to the device services instead.
file(READ ${OUT}/2-reset.log log)
string(FIND "${log}" "makeToast(\"Saved!\")" toast)
string(FIND "${log}" "refreshDCIM(\"${OUT}/sdcard/Tintaro/" indexed)
if(toast EQUAL -1 OR indexed EQUAL -1)
  message(FATAL_ERROR "the save did not reach the device services (toast, gallery index); see ${OUT}/2-reset.log")
endif()
# Where the desktop's toast box is in that shot: the only pixels not compared.
execute_process(COMMAND ${HOST} --compare-shots ${HEADLESS_SHOTS} ${OUT}/shots 14-saved-flying.png@508,503,628,550
  RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "shots through the Java host differ from the headless runner's")
endif()
