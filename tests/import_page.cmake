# tintaro --import-page FILE --writable DIR headless: a picture stored as the
# next page of My pages and reported on stdout, every refusal (not a picture,
# cut short, too large, no lines, one shape, unreadable) exit 1 with its
# reason on stderr and nothing stored (tests/data/import_page).
find_program(TIN_PYTHON3 python3)
if(TARGET tintaro AND TIN_PYTHON3)
  add_test(NAME import_page_headless
    COMMAND ${TIN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/data/import_page/run_import_page.py
      $<TARGET_FILE:tintaro> ${CMAKE_SOURCE_DIR}/Resources ${CMAKE_BINARY_DIR}/import-page-test)
  set_tests_properties(import_page_headless PROPERTIES
    LABELS runner ENVIRONMENT "LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
endif()
