# aw_engine_module(<Folder> [DEPS targets...])
# Builds Source/Engine/<Folder>/*.cpp into the static library aw_engine_<Folder>.
# A folder with no sources yet becomes an interface library.
function(aw_engine_module FOLDER)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(TARGET aw_engine_${FOLDER})
  file(GLOB_RECURSE SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Source/Engine/${FOLDER}/*.cpp)
  if(SRCS)
    add_library(${TARGET} STATIC ${SRCS})
    target_include_directories(${TARGET} PUBLIC ${CMAKE_SOURCE_DIR}/Source)
    target_link_libraries(${TARGET} PUBLIC ${ARG_DEPS} Threads::Threads)
  else()
    add_library(${TARGET} INTERFACE)
    target_include_directories(${TARGET} INTERFACE ${CMAKE_SOURCE_DIR}/Source)
    target_link_libraries(${TARGET} INTERFACE ${ARG_DEPS} Threads::Threads)
  endif()
endfunction()

# aw_test(<name> <dir> LIBS ...): one GoogleTest program for every *.cpp under dir.
function(aw_test NAME DIR)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE SRCS CONFIGURE_DEPENDS ${DIR}/*.cpp)
  if(NOT SRCS)
    return()
  endif()
  add_executable(${NAME} ${SRCS})
  target_include_directories(${NAME} PRIVATE ${CMAKE_SOURCE_DIR}/Tests)
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} aw_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${NAME} PRIVATE AW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${NAME}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "AW_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
