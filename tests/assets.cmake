# The shipped assets: pictures segment cleanly, configuration is complete and
# every asset name the game uses exists (tools/check-assets). The check runs
# no code of this build, so the sanitizer builds leave it to the normal one.
if(NOT TINTARO_SANITIZE AND NOT TINTARO_TSAN)
  add_test(NAME assets_check COMMAND ${CMAKE_SOURCE_DIR}/tools/check-assets)
  set_tests_properties(assets_check PROPERTIES LABELS assets TIMEOUT 600)
endif()
