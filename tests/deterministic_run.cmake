# A scripted headless run is deterministic: a short session played twice
# gives the same shots byte for byte (random choices, the time of day and
# the worker threads' timing all fixed). The normal build only: the property
# is the same in every build, and under the sanitizers two plays take minutes.
if(TARGET tintaro AND NOT TINTARO_SANITIZE AND NOT TINTARO_TSAN)
  add_test(NAME runner_deterministic
    COMMAND ${CMAKE_COMMAND}
      -DTINTARO=$<TARGET_FILE:tintaro> -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/data/runner/twice.txt
      -DOUT=${CMAKE_BINARY_DIR}/deterministic-test
      -P ${CMAKE_CURRENT_SOURCE_DIR}/data/runner/run_twice.cmake)
  set_tests_properties(runner_deterministic PROPERTIES
    LABELS runner ENVIRONMENT "LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
endif()
