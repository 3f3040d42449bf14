# New books from the content server, end to end: packs published with
# tools/publish-pack, served by a real HTTP server on 127.0.0.1, met by the
# real program launch after launch (tests/data/content_server). Debian's
# python runs it, since publish-pack checks pictures with numpy.
find_program(TIN_DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(TARGET tintaro AND TIN_DEBIAN_PYTHON3)
  add_test(NAME content_server_journey
    COMMAND ${TIN_DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/data/content_server/run_content_server.py
      ${CMAKE_SOURCE_DIR} $<TARGET_FILE:tintaro> ${CMAKE_BINARY_DIR}/content-server-test)
  set_tests_properties(content_server_journey PROPERTIES
    LABELS journey ENVIRONMENT "LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy;no_proxy=127.0.0.1;NO_PROXY=127.0.0.1"
    TIMEOUT 600)
endif()

if(TIN_DEBIAN_PYTHON3)
  add_test(NAME publish_pack
    COMMAND ${TIN_DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/data/content_server/test_publish_pack.py
      ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/publish-pack-test)
  set_tests_properties(publish_pack PROPERTIES LABELS tools TIMEOUT 300)
endif()
