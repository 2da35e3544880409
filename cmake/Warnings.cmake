# Project-wide compile settings for our own targets.

# Deterministic floating point: no fused multiply-adds, so the same inputs give the same frames
# in every build. Set for the whole tree (Box2D's inline code is compiled in our files too), so a
# new target cannot miss it; cmake/CheckFloatContraction.cmake checks every compile command.
add_compile_options(-ffp-contract=off)

# Warnings are the plain build's to hold: under the sanitizers and the fuzzer, compilers report
# false ones inside the standard library (GCC's "may be used uninitialized" in <regex>).
if(NIBBLEWICK_SANITIZE OR NIBBLEWICK_FUZZ)
  set(nibblewick_werror_default OFF)
else()
  set(nibblewick_werror_default ON)
endif()
option(NIBBLEWICK_WERROR "Treat compiler warnings as errors" ${nibblewick_werror_default})

function(nibblewick_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
  if(NIBBLEWICK_WERROR)
    # GCC 12 reports false overlaps inside the standard library's string copies at -O3.
    target_compile_options(${target} PRIVATE -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict>)
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # RapidJSON 1.1.0's member iterators compare both ways round under C++20.
    target_compile_options(${target} PRIVATE -Wno-ambiguous-reversed-operator)
  endif()
  if(NIBBLEWICK_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
