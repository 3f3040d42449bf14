# The journey (the same scripts as tests/journey.cmake) replayed through the
# Java host on a real JVM, whose shots must be the headless runner's.
# Not in the sanitizer builds, whose host tests run the same lifecycle (the
# five replayed launches would take most of their time).
if(TARGET tintaro_android AND TIN_JAVAC AND TEST journey AND NOT TINTARO_SANITIZE AND NOT TINTARO_TSAN)
  add_test(NAME android_journey
    COMMAND ${CMAKE_COMMAND}
      -DHOST=$<TARGET_FILE:test_android_host>
      -DDATA=${CMAKE_CURRENT_SOURCE_DIR}/data/journey -DHEADLESS_SHOTS=${CMAKE_BINARY_DIR}/journey-test/shots
      -DOUT=${CMAKE_BINARY_DIR}/android-journey-test
      -P ${CMAKE_CURRENT_SOURCE_DIR}/data/journey/run_android_journey.cmake)
  # The headless shots are the journey test's.
  set_tests_properties(journey PROPERTIES FIXTURES_SETUP journey_shots)
  set_tests_properties(android_journey PROPERTIES FIXTURES_REQUIRED journey_shots
    LABELS "journey;android_host" ENVIRONMENT "LP_NUM_THREADS=0" TIMEOUT 600)
endif()
