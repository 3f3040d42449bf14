# The whole journey through the game, headless: home, shelf, a book, its
# pages, a picture coloured, kept, reset, the trips to the background, the
# settings and the exit dialog (tests/data/journey).
find_program(TIN_PYTHON3 python3)
if(TARGET tintaro AND TIN_PYTHON3)
  add_test(NAME journey
    COMMAND ${CMAKE_COMMAND}
      -DTINTARO=$<TARGET_FILE:tintaro> -DPYTHON=${TIN_PYTHON3}
      -DDATA=${CMAKE_CURRENT_SOURCE_DIR}/data/journey -DOUT=${CMAKE_BINARY_DIR}/journey-test
      -P ${CMAKE_CURRENT_SOURCE_DIR}/data/journey/run_journey.cmake)
  set_tests_properties(journey PROPERTIES
    LABELS journey ENVIRONMENT "LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
endif()
