# Shared conventions for every target of the project.

function(velmora_apply_conventions target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # The models rely on IEEE infinities and sentinel values.
  target_compile_options(${target} PRIVATE -fno-fast-math)
  if(VELMORA_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VELMORA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# velmora_add_library(<name> DIRS <source dirs...> [LIBS <libs...>])
# One shared library built from every .cpp of the given folders.
function(velmora_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  add_library(${name} SHARED ${sources})
  # Headers are included by their path from the top of the tree.
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  velmora_apply_conventions(${name})
endfunction()

# velmora_add_test_program(<name> DIRS <test dirs...> LIBS <libs...> [OWN_MAIN])
# One GoogleTest program per library, registered with ctest. OWN_MAIN for
# programs whose tests need a main of their own (a Qt application object).
function(velmora_add_test_program name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} VelmoraTestSupport GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  velmora_apply_conventions(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
