# The engine's floors on the include graph (tools/check-includes), and the
# check itself failing on includes planted in a copy of engine/. Source-level,
# so it holds for the desktop and the browser builds alike.
find_program(TIN_LAYERING_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(TIN_LAYERING_PYTHON3 AND NOT TINTARO_SANITIZE AND NOT TINTARO_TSAN)
  add_test(NAME engine_include_floors
    COMMAND ${TIN_LAYERING_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/data/layering/test_check_includes.py ${CMAKE_SOURCE_DIR})
  set_tests_properties(engine_include_floors PROPERTIES LABELS layering TIMEOUT 120)
endif()
