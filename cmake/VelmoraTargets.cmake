# Shared conventions for every target of the project.

include(VelmoraPrecompiledHeaders)
include(VelmoraUnityBuild)

function(velmora_apply_conventions target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # The models rely on IEEE infinities and sentinel values.
  target_compile_options(${target} PRIVATE -fno-fast-math)
  # Line tables are enough for back traces and sanitizer reports, and make
  # the optimised build much quicker than full debug information.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  # The checked tree: every report of either sanitizer ends the program.
  if(VELMORA_SANITIZE OR VELMORA_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  # Coverage points for libFuzzer; the tests of the same tree carry them
  # unused.
  if(VELMORA_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Test code is compiled with little optimisation: its cost is in parsing and
# instantiating templates, and what it runs is the libraries' optimised code.
function(velmora_apply_test_conventions target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
endfunction()

# velmora_links_qt(<result> <libs...>): whether any of the libraries is
# Qt's or one of ours built on it.
function(velmora_links_qt result)
  set(qt OFF)
  foreach(lib IN LISTS ARGN)
    if(lib MATCHES "^Qt6::")
      set(qt ON)
    elseif(TARGET ${lib})
      get_target_property(lib_qt ${lib} VELMORA_USES_QT)
      if(lib_qt)
        set(qt ON)
      endif()
    endif()
  endforeach()
  set(${result} ${qt} PARENT_SCOPE)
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
  velmora_links_qt(qt ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES VELMORA_USES_QT ${qt})
  # Model code includes few standard headers: loading precompiled ones
  # costs it about what they save.
  if(qt)
    velmora_reuse_precompiled_headers(${name} QT_LIBRARY)
  endif()
  velmora_unity_build(${name})
endfunction()

# velmora_add_test_program(<name> DIRS <test dirs...> LIBS <libs...> [OWN_MAIN])
# One GoogleTest program per library, registered with ctest: each test on
# its own, or with VELMORA_TEST_SHARDS > 0 that many shares of the program's
# tests, each run in one process (the whole-suite runs of scripts/test).
# OWN_MAIN for programs whose tests need a main of their own (a Qt
# application object).
set(VELMORA_TEST_SHARDS 0 CACHE STRING "Register each test program as this many ctest tests (0: one per test)")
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
  velmora_apply_test_conventions(${name})
  velmora_links_qt(qt ${ARG_LIBS})
  if(qt)
    velmora_reuse_precompiled_headers(${name} QT_TEST)
  else()
    velmora_reuse_precompiled_headers(${name} TEST)
  endif()
  velmora_unity_build(${name})
  if(VELMORA_TEST_SHARDS GREATER 0)
    # A share of the program's tests per process: starting a test process
    # (loading the libraries, the sanitizers' set-up and leak check) costs
    # more than most tests, so a full run is several times faster this way.
    math(EXPR last "${VELMORA_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}.shard${shard} COMMAND ${name})
      set_tests_properties(${name}.shard${shard} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${VELMORA_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
