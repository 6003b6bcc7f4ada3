# Turns a configure of the project into a fuzzing build: everything is
# compiled with libFuzzer's coverage and the address and undefined-behaviour
# sanitizers, and the fuzz targets of this folder are added once the
# project's own targets exist. Used by scripts/run-fuzz.sh:
#   cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
#         -DCMAKE_PROJECT_INCLUDE=$PWD/fuzz/fuzz.cmake
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
set(ORVIX_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL include ${ORVIX_FUZZ_DIR}/targets.cmake)
