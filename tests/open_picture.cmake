# The runner's --open PACK PICTURE: the colouring scene from the start.
if(TARGET tintaro)
  add_test(NAME runner_open_picture
    COMMAND ${CMAKE_COMMAND}
      -DTINTARO=$<TARGET_FILE:tintaro> -DCHECK=$<TARGET_FILE:check_pixel>
      -DDATA=${CMAKE_CURRENT_SOURCE_DIR}/data/colouring -DOUT=${CMAKE_BINARY_DIR}/open-picture-test
      -P ${CMAKE_CURRENT_SOURCE_DIR}/data/colouring/run_open.cmake)
  set_tests_properties(runner_open_picture PROPERTIES
    LABELS runner ENVIRONMENT "LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endif()
