# The ThreadSanitizer tree: the simulation, the libraries its paths run on, the window's
# open plan its tests start from, and its tests (two plans run and simulated at once
# among them), nothing else, so that the race check adds little to a full test run.
add_subdirectory(common)
add_subdirectory(plotdata)
add_subdirectory(planner/model)
add_subdirectory(planner/engine)
add_subdirectory(planner/simulation)
add_subdirectory(planner/services)

enable_testing()
include(GoogleTest)
# The test fixtures start from program-start state (planner/program_state.cpp); the
# uninstalled platform comes first, as in every test program.
file(GLOB tsan_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/planner/simulation/*_test.cpp)
add_executable(simulation_tsan_tests ${PROJECT_SOURCE_DIR}/tests/support/test_program/uninstalled_platform.cpp
  ${tsan_test_sources} ${PROJECT_SOURCE_DIR}/planner/program_state.cpp)
target_include_directories(simulation_tsan_tests PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(simulation_tsan_tests PRIVATE qm_services qm_simulation qm_print GTest::gtest GTest::gtest_main)
target_compile_definitions(simulation_tsan_tests PRIVATE QM_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
# A report of a race fails the test.
gtest_discover_tests(simulation_tsan_tests PROPERTIES ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1")
