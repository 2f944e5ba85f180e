# No relative includes: an include that climbs out of its folder ("../UI/UIManager.h") would reach a
# layer that the include roots keep out of sight. Every source under Source/, Tests/, bench/ and
# fuzz/ names its includes from a root.
#
# Included from the top CMakeLists.txt, it checks the tree once at configure time (a relative include
# stops the configure with the list of offenders) and adds the target aw_include_check, part of the
# normal build, that checks again whenever a source changes. Run as a script
# (cmake -DAW_CHECK_ROOT=<dir> -DAW_CHECK_STAMP=<file> -P IncludeCheck.cmake) it is that check.

set(AW_INCLUDE_CHECK_DIRS Source Tests bench fuzz)

# aw_relative_includes(<out-var> <root>): "file:line: text" of every relative include under root.
function(aw_relative_includes OUT ROOT)
  set(FOUND)
  foreach(DIR ${AW_INCLUDE_CHECK_DIRS})
    file(GLOB_RECURSE FILES ${ROOT}/${DIR}/*.h ${ROOT}/${DIR}/*.hpp ${ROOT}/${DIR}/*.inl ${ROOT}/${DIR}/*.cpp ${ROOT}/${DIR}/*.cc)
    foreach(FILE ${FILES})
      file(STRINGS ${FILE} LINES REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][.]?[.]?/?[.][.]/")
      foreach(LINE ${LINES})
        file(RELATIVE_PATH REL ${ROOT} ${FILE})
        string(STRIP "${LINE}" LINE)
        list(APPEND FOUND "  ${REL}: ${LINE}")
      endforeach()
    endforeach()
  endforeach()
  set(${OUT} ${FOUND} PARENT_SCOPE)
endfunction()

function(aw_fail_on_relative_includes ROOT)
  aw_relative_includes(FOUND ${ROOT})
  if(FOUND)
    list(JOIN FOUND "\n" TEXT)
    message(FATAL_ERROR "Relative includes are not allowed; name the header from its root "
      "(\"Ashenwarden/UI/UIManager.h\", \"Support/...\"):\n${TEXT}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  aw_fail_on_relative_includes(${AW_CHECK_ROOT})
  file(TOUCH ${AW_CHECK_STAMP})
  return()
endif()

aw_fail_on_relative_includes(${CMAKE_SOURCE_DIR})
set(AW_INCLUDE_CHECK_FILES)
foreach(DIR ${AW_INCLUDE_CHECK_DIRS})
  file(GLOB_RECURSE FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${DIR}/*.h ${CMAKE_SOURCE_DIR}/${DIR}/*.hpp
    ${CMAKE_SOURCE_DIR}/${DIR}/*.inl ${CMAKE_SOURCE_DIR}/${DIR}/*.cpp ${CMAKE_SOURCE_DIR}/${DIR}/*.cc)
  list(APPEND AW_INCLUDE_CHECK_FILES ${FILES})
endforeach()
set(AW_INCLUDE_CHECK_STAMP ${CMAKE_BINARY_DIR}/include_check.stamp)
add_custom_command(OUTPUT ${AW_INCLUDE_CHECK_STAMP}
  COMMAND ${CMAKE_COMMAND} -DAW_CHECK_ROOT=${CMAKE_SOURCE_DIR} -DAW_CHECK_STAMP=${AW_INCLUDE_CHECK_STAMP}
    -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${AW_INCLUDE_CHECK_FILES} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Checking that no include is relative"
  VERBATIM)
add_custom_target(aw_include_check ALL DEPENDS ${AW_INCLUDE_CHECK_STAMP})
