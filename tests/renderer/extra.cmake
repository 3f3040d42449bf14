# The context-loss tests make a driver fail on purpose: the fault injector
# goes in front of the real driver (with no fault chosen it passes every
# call). It defines every GL function the engine calls, so the real driver,
# which it finds at run time, must not be dropped as unneeded.
target_link_libraries(test_${name} PRIVATE tin_glfaults)
target_link_options(test_${name} PRIVATE -Wl,--no-as-needed)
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
