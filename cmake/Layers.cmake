# numerika_layer(name DEPS ...): one static library per source folder, built
# from every .cpp in it, linking only the layers given (those beneath it).
# Headers are included by layer: #include "records/IndexCursor.h".
function(numerika_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(nk_${name} STATIC ${sources})
  target_include_directories(nk_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(nk_${name} PUBLIC ${L_DEPS})
endfunction()

# numerika_tests(layer LIBS ... [DISCOVERY ...] [PROPERTIES ...]): one
# GoogleTest executable per tests/ folder, with the support all tests share
# (tests/common); DISCOVERY options (a TEST_FILTER) and test PROPERTIES go
# to the discovery of its tests.
function(numerika_tests name)
  cmake_parse_arguments(T "" "" "LIBS;DISCOVERY;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # nk_writefaults: objects, so its writers, which ask the fault hook, take
  # the place of the plain ones in the nk_platform archive.
  target_link_libraries(test_${name} PRIVATE nk_writefaults ${T_LIBS} testcommon GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE NUMERIKA_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
                                                  NUMERIKA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 ${T_DISCOVERY} PROPERTIES TIMEOUT 300 ${T_PROPERTIES})
endfunction()
