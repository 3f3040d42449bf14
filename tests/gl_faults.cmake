# GL faults injected under the real runner: a driver that fails on purpose
# (tests/support/glfaults, preloaded) plays the colouring journey once per
# fault kind and place (tests/data/gl_faults).
add_library(tin_glfaults SHARED ${CMAKE_CURRENT_SOURCE_DIR}/support/glfaults/GLFaultInjector.cpp)
target_include_directories(tin_glfaults PRIVATE ${GLES2_INCLUDE_DIRS})
target_link_libraries(tin_glfaults PRIVATE ${CMAKE_DL_LIBS})
find_program(TIN_PYTHON3 python3)
# Not in the ThreadSanitizer build: the faults are on the main thread, and
# the normal and AddressSanitizer builds already play every row.
if(TARGET tintaro AND TIN_PYTHON3 AND NOT TINTARO_TSAN)
  add_test(NAME gl_faults
    COMMAND ${TIN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/data/gl_faults/run_faults.py
      --tintaro $<TARGET_FILE:tintaro> --faults $<TARGET_FILE:tin_glfaults>
      --data ${CMAKE_CURRENT_SOURCE_DIR}/data/gl_faults --out ${CMAKE_BINARY_DIR}/gl-faults-test)
  set_tests_properties(gl_faults PROPERTIES
    LABELS gl_faults ENVIRONMENT "LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
endif()

# A fault at every GL call of the opening of a coloured picture: the earlier
# colouring stays on disk whatever the restore could draw.
if(TARGET tintaro AND TIN_PYTHON3 AND NOT TINTARO_TSAN)
  add_executable(pixels_kept ${CMAKE_CURRENT_SOURCE_DIR}/support/pixels_kept.cpp)
  target_link_libraries(pixels_kept PRIVATE tin_engine)
  add_test(NAME gl_faults_restore
    COMMAND ${TIN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/data/gl_faults/restore_faults.py
      --tintaro $<TARGET_FILE:tintaro> --faults $<TARGET_FILE:tin_glfaults>
      --pixels-kept $<TARGET_FILE:pixels_kept>
      --data ${CMAKE_CURRENT_SOURCE_DIR}/data/gl_faults --out ${CMAKE_BINARY_DIR}/gl-faults-restore-test)
  set_tests_properties(gl_faults_restore PROPERTIES
    LABELS gl_faults ENVIRONMENT "LP_NUM_THREADS=0;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
endif()
