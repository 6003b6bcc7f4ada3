# One libFuzzer program per *_fuzz.cpp; each feeds its input to one reader.
# Included by fuzz.cmake once the project's own targets exist.
file(GLOB _fuzzers CONFIGURE_DEPENDS ${ORVIX_FUZZ_DIR}/*_fuzz.cpp)
foreach(src ${_fuzzers})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src} ${ORVIX_FUZZ_DIR}/fuzzfile.cpp)
  target_include_directories(${name} PRIVATE ${ORVIX_FUZZ_DIR})
  target_link_libraries(${name} PRIVATE orvix_formats)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endforeach()
