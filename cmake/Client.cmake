# client_library(<folder> [DEPENDS <targets>...])
#   One static library per folder of src/. Sources are every .cpp of the folder itself;
#   the target is the folder path with '/' turned into '_' (battle/engine -> battle_engine).
#   Include paths are rooted at src/.
function(client_library folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  string(REPLACE "/" "_" target "${folder}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
endfunction()

# client_test_options(<target>)
#   Test code is built for a short build rather than for speed: the library code it checks keeps the
#   build type's optimisation, the tests' own files take -O1 with line tables (a failure's stack still
#   names the lines), and -O0 under the sanitizers (whose instrumentation makes optimising the tests'
#   large files the longest part of that build).
function(client_test_options target)
  if(CLIENT_SANITIZE OR CLIENT_FUZZ)
    target_compile_options(${target} PRIVATE -O0)
  else()
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1 -g1>)
  endif()
endfunction()

# client_tests(<folder> [DEPENDS <targets>...])
#   One test binary per library: every .cpp of tests/<folder>, linked with the library.
function(client_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  string(REPLACE "/" "_" target "${folder}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  # The shared test support switches the engine's log on for the tests.
  add_executable(${target}_tests ${sources} ${CMAKE_SOURCE_DIR}/tests/support/TestLog.cpp)
  target_include_directories(${target}_tests PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  # The library named as a target, so that one called like a keyword ("debug") still links.
  target_link_libraries(${target}_tests PRIVATE $<TARGET_NAME:${target}> ${ARG_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
  client_test_options(${target}_tests)
  target_compile_definitions(${target}_tests PRIVATE
    CLIENT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    CLIENT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${target}_tests
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "CLIENT_CONFIG=${CMAKE_SOURCE_DIR}/config/development.json;CLIENT_DATA_DIR=${CMAKE_BINARY_DIR}/test-data/${target}")
endfunction()
