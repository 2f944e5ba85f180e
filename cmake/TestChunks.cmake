# Run as a script after a test program links:
#   cmake -DPROGRAM=<file> -DNAME=<program name> -DOUT=<ctest file> -DPER=<tests per process>
#         -DONE_EACH=<suite>,<suite>... -DWORKDIR=<dir> -DSOURCE_DIR=<dir> -P TestChunks.cmake
# Lists the program's tests and writes the ctest entries that run them: runs of about PER tests each,
# in the program's own order, one process a run; a suite named in ONE_EACH (tests of a minute or
# more each) gets one process per test, so that its tests run side by side.

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${PROGRAM} --gtest_list_tests
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_VARIABLE LISTING
  ERROR_VARIABLE LISTING_ERRORS
  RESULT_VARIABLE STATUS)
if(NOT STATUS EQUAL 0)
  message(FATAL_ERROR "${NAME}: listing its tests failed (${STATUS}):\n${LISTING}\n${LISTING_ERRORS}")
endif()

string(REPLACE "," ";" ONE_EACH "${ONE_EACH}")
string(REPLACE ";" "\\;" LISTING "${LISTING}")
string(REPLACE "\n" ";" LINES "${LISTING}")
set(SUITE "")
set(TESTS)
foreach(LINE IN LISTS LINES)
  # Parameterised tests carry their parameter after a '#'.
  string(REGEX REPLACE "[ \t]*#.*$" "" LINE "${LINE}")
  if(LINE STREQUAL "")
    continue()
  endif()
  if(LINE MATCHES "^[ ]+(.+)$")
    set(CASE "${CMAKE_MATCH_1}")
    if(SUITE STREQUAL "" OR CASE MATCHES "^DISABLED_" OR SUITE MATCHES "(^|/)DISABLED_")
      continue()
    endif()
    list(APPEND TESTS "${SUITE}.${CASE}")
  elseif(LINE MATCHES "^(.+)\\.$")
    set(SUITE "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(TEXT "# Written after ${NAME} links; do not edit.\n")
set(ENV_TEXT "AW_SOURCE_DIR=${SOURCE_DIR}")
set(COUNT 0)
set(CHUNK)
macro(aw_chunk_test TEST_NAME FILTER)
  string(APPEND TEXT "add_test([==[${TEST_NAME}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${FILTER}]==])\n"
    "set_tests_properties([==[${TEST_NAME}]==] PROPERTIES LABELS ${NAME} WORKING_DIRECTORY [==[${WORKDIR}]==]"
    " ENVIRONMENT [==[${ENV_TEXT}]==])\n")
endmacro()
macro(aw_flush_chunk)
  if(CHUNK)
    math(EXPR COUNT "${COUNT} + 1")
    string(LENGTH "${COUNT}" DIGITS)
    set(INDEX "${COUNT}")
    if(DIGITS LESS 2)
      set(INDEX "0${COUNT}")
    endif()
    list(JOIN CHUNK ":" FILTER)
    aw_chunk_test("${NAME}_${INDEX}" "${FILTER}")
    set(CHUNK)
  endif()
endmacro()
foreach(CASE IN LISTS TESTS)
  string(REGEX REPLACE "\\.[^.]*$" "" TEST_SUITE "${CASE}")
  string(REGEX REPLACE "^.*/" "" BARE_SUITE "${TEST_SUITE}")
  if(BARE_SUITE IN_LIST ONE_EACH)
    aw_flush_chunk()
    aw_chunk_test("${CASE}" "${CASE}")
    continue()
  endif()
  list(APPEND CHUNK "${CASE}")
  list(LENGTH CHUNK N)
  if(N GREATER_EQUAL PER)
    aw_flush_chunk()
  endif()
endforeach()
aw_flush_chunk()
file(WRITE ${OUT} "${TEXT}")
