# A small program whose exit the HTTP client tests time (exit with a request
# still in flight).
add_executable(http_exit_probe ${CMAKE_CURRENT_SOURCE_DIR}/data/network/http_exit_probe.cpp)
target_link_libraries(http_exit_probe PRIVATE tin_engine)
add_dependencies(test_network http_exit_probe)
target_compile_definitions(test_network PRIVATE TIN_HTTP_EXIT_PROBE="$<TARGET_FILE:http_exit_probe>")
