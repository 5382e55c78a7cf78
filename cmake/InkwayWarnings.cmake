# Warnings and sanitizers shared by every target of the project.
add_library(inkway_options INTERFACE)
option(INKWAY_WERROR "Treat compiler warnings as errors" OFF)
target_compile_options(inkway_options INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion
                                                -Wnon-virtual-dtor)
if(INKWAY_WERROR)
  target_compile_options(inkway_options INTERFACE -Werror)
endif()
# g++ 12 reports -Wrestrict on libstdc++'s own std::string concatenation at -O2 (GCC bug
# 105329, fixed in 13); it never points at our code, so it is off for that compiler only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(inkway_options INTERFACE -Wno-restrict)
endif()
if(INKWAY_SANITIZE)
  target_compile_options(inkway_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(inkway_options INTERFACE -fsanitize=address,undefined)
endif()
if(INKWAY_FUZZ)
  # Coverage for libFuzzer in every library; the harnesses link the fuzzer's main.
  # clang 14 cannot emit UBSan's function-type check together with the coverage counters in
  # coroutines ("Cannot represent a difference across sections"), so that one check is off.
  target_compile_options(inkway_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                  -fno-sanitize=function -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(inkway_options INTERFACE -fsanitize=address,undefined)
endif()
if(INKWAY_TSAN)
  target_compile_options(inkway_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(inkway_options INTERFACE -fsanitize=thread)
endif()
