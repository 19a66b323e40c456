# Each source folder is one library of the files in it; new files join by being there.
# Files named qt_*.cpp belong to the folder's Qt back end library (<name>_qt).
function(qm_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;QT_DEPS" ${ARGN})
  file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(plain_sources)
  set(qt_sources)
  foreach(src IN LISTS all_sources)
    get_filename_component(base ${src} NAME)
    if(base MATCHES "^qt_")
      list(APPEND qt_sources ${src})
    elseif(NOT base STREQUAL "main.cpp")
      list(APPEND plain_sources ${src})
    endif()
  endforeach()
  if(plain_sources)
    add_library(${name} STATIC ${plain_sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(qt_sources)
    add_library(${name}_qt STATIC ${qt_sources})
    set_target_properties(${name}_qt PROPERTIES AUTOMOC ON)
    target_link_libraries(${name}_qt PUBLIC ${name} ${ARG_QT_DEPS}
      Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Svg)
  endif()
endfunction()

# One test program per test folder, from every *_test.cpp in it. The objects of
# qm_test_program come first: in a test program platform() with no back end installed fails.
function(qm_test_folder name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE qm_test_program ${ARG_LIBS} qm_test_support GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_LIST ${name}_TESTS DISCOVERY_TIMEOUT 60)
  # gtest_discover_tests splits a list-valued property into separate arguments, so the
  # environment is set by a file that CTest reads after the discovered tests. The settings
  # file (printers, recent scenarios) of every test lies in the build tree, never the user's.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_file}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES TIMEOUT 300 ENVIRONMENT\n"
    "    \"QT_QPA_PLATFORM=offscreen;QM_BIN_DIR=${PROJECT_BINARY_DIR}/bin;QM_SOURCE_DIR=${PROJECT_SOURCE_DIR};XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()
