# The shipped assets: pictures segment cleanly, configuration is complete and
# every asset name the game uses exists (tools/check-assets). The check runs
# no code of this build, so the sanitizer builds leave it to the normal one.
if(NOT TINTARO_SANITIZE AND NOT TINTARO_TSAN)
  add_test(NAME assets_check COMMAND ${CMAKE_SOURCE_DIR}/tools/check-assets)
  set_tests_properties(assets_check PROPERTIES LABELS assets TIMEOUT 600)
endif()

# The measures check-assets holds the pictures to (a line's width across it, a
# region's widest inscribed circle) on drawings of known sizes.
find_program(TIN_DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(TIN_DEBIAN_PYTHON3 AND NOT TINTARO_SANITIZE AND NOT TINTARO_TSAN)
  add_test(NAME picture_measures
    COMMAND ${TIN_DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/data/assets/test_picture_measures.py ${CMAKE_SOURCE_DIR})
  set_tests_properties(picture_measures PROPERTIES LABELS assets TIMEOUT 300)
endif()
