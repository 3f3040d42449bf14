# A GL driver that fails on purpose (tests/support/glfaults) goes in front of
# the real one, which it finds at run time, so the linker must keep it; with
# no fault chosen it passes every call through.
target_link_libraries(test_${name} PRIVATE tin_glfaults)
target_link_options(test_${name} PRIVATE -Wl,--no-as-needed)
