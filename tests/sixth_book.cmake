# A sixth local book added in a copy of the tools and resources: only its
# generator and one catalog entry written by hand; the asset checks, the
# shelf and page browser tests and a played session pass with it
# (tests/data/sixth_book). The sanitizer builds run the shell tests themselves.
if(TARGET tintaro AND TARGET test_shell AND TARGET tintaro-segment AND TIN_DEBIAN_PYTHON3
   AND NOT TINTARO_SANITIZE AND NOT TINTARO_TSAN)
  add_test(NAME sixth_local_book
    COMMAND ${TIN_DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/data/sixth_book/test_sixth_book.py
      ${CMAKE_SOURCE_DIR} $<TARGET_FILE:tintaro> $<TARGET_FILE:test_shell> $<TARGET_FILE:tintaro-segment>
      ${CMAKE_BINARY_DIR}/sixth-book-test)
  set_tests_properties(sixth_local_book PROPERTIES
    LABELS assets ENVIRONMENT "LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
endif()
