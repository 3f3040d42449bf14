# The game in a real SDL window under Xvfb, driven with xdotool: the window's
# trips to the background and the exit dialog closing it.
find_program(TIN_XVFB_RUN_DESKTOP xvfb-run)
find_program(TIN_XDOTOOL xdotool)
if(TARGET tintaro AND TIN_XVFB_RUN_DESKTOP AND TIN_XDOTOOL)
  add_test(NAME desktop_window_lifecycle
    COMMAND ${TIN_XVFB_RUN_DESKTOP} -a -s "-screen 0 1280x800x24"
      ${CMAKE_CURRENT_SOURCE_DIR}/data/desktop/window_lifecycle.sh $<TARGET_FILE:tintaro>
      ${CMAKE_BINARY_DIR}/desktop-test)
  set_tests_properties(desktop_window_lifecycle PROPERTIES
    LABELS desktop ENVIRONMENT "LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
  # --import-page FILE in a window: the game opens at the picture's preview.
  add_test(NAME desktop_import_page_window
    COMMAND ${TIN_XVFB_RUN_DESKTOP} -a -s "-screen 0 1280x800x24"
      ${CMAKE_CURRENT_SOURCE_DIR}/data/desktop/import_page_window.sh $<TARGET_FILE:tintaro>
      ${CMAKE_BINARY_DIR}/desktop-import-test ${CMAKE_SOURCE_DIR}/Resources/TintaroPacks/Pack1/L01_picture.png)
  set_tests_properties(desktop_import_page_window PROPERTIES
    LABELS desktop ENVIRONMENT "LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
else()
  message(STATUS "desktop window test skipped (needs xvfb-run and xdotool)")
endif()
