set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

if(PROJECT_IS_TOP_LEVEL AND NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()

# Settings records are filled with designated initialisers that name only what differs from zero.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(TAVIP_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

# A fused multiply-add rounds differently, and pixels must not depend on the processor.
add_compile_options(-ffp-contract=off -fno-math-errno -fno-semantic-interposition)

if(TAVIP_SANITIZERS)
  add_compile_options(-fsanitize=${TAVIP_SANITIZERS} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${TAVIP_SANITIZERS})
endif()
if(TAVIP_BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
