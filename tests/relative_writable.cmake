# A relative --writable (or TINTARO_WRITABLE) keeps the child's colouring
# from one launch to the next; an empty one is refused.
if(TARGET tintaro)
  add_test(NAME runner_relative_writable
    COMMAND ${CMAKE_COMMAND}
      -DTINTARO=$<TARGET_FILE:tintaro> -DCHECK=$<TARGET_FILE:check_pixel>
      -DPAINT=${CMAKE_CURRENT_SOURCE_DIR}/data/colouring/open_paint.txt
      -DDATA=${CMAKE_CURRENT_SOURCE_DIR}/data/runner -DOUT=${CMAKE_BINARY_DIR}/relative-writable-test
      -P ${CMAKE_CURRENT_SOURCE_DIR}/data/runner/run_relative_writable.cmake)
  set_tests_properties(runner_relative_writable PROPERTIES
    LABELS runner ENVIRONMENT "LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endif()
