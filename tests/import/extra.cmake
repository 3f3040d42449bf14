# The photos and the measures of the pages loop over every pixel of
# megapixel pictures: unoptimised, they would take most of this folder's
# time (the code under test is optimised as the configuration says). They
# include nothing of the test framework, so the precompiled header (made
# unoptimised) is left out of them.
set_source_files_properties(${dir}/PhotoMaker.cpp ${dir}/PageMeasures.cpp PROPERTIES
  COMPILE_OPTIONS -O2 SKIP_PRECOMPILE_HEADERS ON)
