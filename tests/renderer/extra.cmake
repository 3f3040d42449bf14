# The window back end needs a display: run its test under Xvfb when there is one.
find_program(TIN_XVFB_RUN xvfb-run)
if(TIN_XVFB_RUN)
  add_test(NAME test_renderer_window
    COMMAND ${TIN_XVFB_RUN} -a -s "-screen 0 640x480x24"
            $<TARGET_FILE:test_renderer> --gtest_filter=WindowTest.*)
  set_tests_properties(test_renderer_window PROPERTIES LABELS renderer
    ENVIRONMENT "TIN_WINDOW_TEST=1;SDL_VIDEODRIVER=x11;LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy"
    TIMEOUT 120)
endif()
