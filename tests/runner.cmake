# The headless runner plays short scripts: the shots it writes must exist and
# show the first scene, and a broken script must fail naming its line.
if(TARGET tintaro)
  add_executable(check_pixel ${CMAKE_CURRENT_SOURCE_DIR}/support/check_pixel.cpp)
  target_link_libraries(check_pixel PRIVATE tin_engine)
  add_test(NAME runner_headless_script
    COMMAND ${CMAKE_COMMAND}
      -DTINTARO=$<TARGET_FILE:tintaro> -DCHECK=$<TARGET_FILE:check_pixel>
      -DDATA=${CMAKE_CURRENT_SOURCE_DIR}/data/runner -DOUT=${CMAKE_BINARY_DIR}/runner-test
      -P ${CMAKE_CURRENT_SOURCE_DIR}/data/runner/run_scripts.cmake)
  set_tests_properties(runner_headless_script PROPERTIES
    LABELS runner ENVIRONMENT "LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endif()

# Windows that change size mid-session (docs/scripting.md, `resize`).
if(TARGET tintaro)
  add_test(NAME runner_resize_mid_session
    COMMAND ${CMAKE_COMMAND}
      -DTINTARO=$<TARGET_FILE:tintaro> -DCHECK=$<TARGET_FILE:check_pixel>
      -DDATA=${CMAKE_CURRENT_SOURCE_DIR}/data/runner -DCOLOURING=${CMAKE_CURRENT_SOURCE_DIR}/data/colouring
      -DOUT=${CMAKE_BINARY_DIR}/resize-test -P ${CMAKE_CURRENT_SOURCE_DIR}/data/runner/run_resize.cmake)
  set_tests_properties(runner_resize_mid_session PROPERTIES
    LABELS runner ENVIRONMENT "LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy" TIMEOUT 180)
endif()

# SDL2, SDL2_mixer and libcurl are opened when first used, never linked: a
# launch that needs no window, sound or download does not load them.
if(TARGET tintaro AND CMAKE_OBJDUMP)
  add_test(NAME runner_links_no_window_sound_or_http_library
    COMMAND sh -c "${CMAKE_OBJDUMP} -p \"$1\" | grep NEEDED | grep -E 'lib(SDL2|curl)' && exit 1; exit 0"
      sh $<TARGET_FILE:tintaro>)
  set_tests_properties(runner_links_no_window_sound_or_http_library PROPERTIES LABELS runner)
endif()
