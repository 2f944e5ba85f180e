# The include staircase: no target sees the whole Source/ tree. Each library gets an include root of
# its own under the build tree, holding links to its own folders only, and sees the folders below it
# through the roots of the libraries it links. An include of a folder above fails to compile.

# aw_include_root(<out-var> <name> <path under Source/>...): makes the root and returns its path.
function(aw_include_root OUT NAME)
  set(ROOT ${CMAKE_BINARY_DIR}/include/${NAME})
  foreach(REL ${ARGN})
    get_filename_component(PARENT ${ROOT}/${REL} DIRECTORY)
    file(MAKE_DIRECTORY ${PARENT})
    if(NOT IS_SYMLINK ${ROOT}/${REL})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/Source/${REL} ${ROOT}/${REL} SYMBOLIC)
    endif()
  endforeach()
  set(${OUT} ${ROOT} PARENT_SCOPE)
endfunction()

# aw_library(<target> ROOT <name> PATHS <paths under Source/>... [SOURCES files...] [DEPS targets...])
# A library of the given sources (static, or shared under AW_SHARED_LIBS; an interface library while
# it has none) whose include root
# links the given paths; DEPS are the libraries below it that it may include.
function(aw_library TARGET)
  cmake_parse_arguments(ARG "" "ROOT" "PATHS;SOURCES;DEPS" ${ARGN})
  aw_include_root(ROOT ${ARG_ROOT} ${ARG_PATHS})
  if(ARG_SOURCES)
    add_library(${TARGET} ${AW_LIBRARY_TYPE} ${ARG_SOURCES})
    target_include_directories(${TARGET} PUBLIC ${ROOT})
    target_link_libraries(${TARGET} PUBLIC ${ARG_DEPS} Threads::Threads)
  else()
    add_library(${TARGET} INTERFACE)
    target_include_directories(${TARGET} INTERFACE ${ROOT})
    target_link_libraries(${TARGET} INTERFACE ${ARG_DEPS} Threads::Threads)
  endif()
  aw_header_check(${TARGET} ${ARG_PATHS})
endfunction()

# aw_header_check(<target> <paths under Source/>...)
# Every header of the library's paths must compile on its own, seeing only what the library sees:
# the OBJECT library <target>_headers holds one generated source per header that includes it and
# nothing else, and is part of the normal build.
function(aw_header_check TARGET)
  if(NOT AW_HEADER_CHECK)
    return()
  endif()
  set(HEADERS)
  foreach(REL ${ARGN})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/Source/${REL})
      file(GLOB_RECURSE FOUND CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/Source ${CMAKE_SOURCE_DIR}/Source/${REL}/*.h)
      list(APPEND HEADERS ${FOUND})
    elseif(REL MATCHES "\\.h$")
      list(APPEND HEADERS ${REL})
    endif()
  endforeach()
  if(NOT HEADERS)
    return()
  endif()
  set(DIR ${CMAKE_BINARY_DIR}/header_check/${TARGET})
  set(SRCS)
  foreach(HEADER ${HEADERS})
    string(REGEX REPLACE "\\.h$" ".cpp" SRC ${DIR}/${HEADER})
    # Written only when it changes, so that a new configure does not rebuild every check.
    file(CONFIGURE OUTPUT ${SRC} CONTENT "#include \"${HEADER}\"\n" @ONLY)
    list(APPEND SRCS ${SRC})
  endforeach()
  add_library(${TARGET}_headers OBJECT ${SRCS})
  # A check only has to compile: no debug information and no sanitizer instrumentation, which
  # halve its time.
  target_compile_options(${TARGET}_headers PRIVATE -g0 $<$<BOOL:${AW_SANITIZE}>:-fno-sanitize=all>)
  # The library's include root, those below it and their usage requirements; for a static
  # library its own compile definitions too.
  target_link_libraries(${TARGET}_headers PRIVATE ${TARGET})
  get_target_property(TYPE ${TARGET} TYPE)
  if(NOT TYPE STREQUAL "INTERFACE_LIBRARY")
    target_compile_definitions(${TARGET}_headers PRIVATE $<TARGET_PROPERTY:${TARGET},COMPILE_DEFINITIONS>)
  endif()
endfunction()

# aw_refuse_demos(<layer> <files>...): the console commands that only show a feature (demos) live
# in the development layer on top (Source/Ashenwarden/Dev); a demo file anywhere else stops the
# configuration.
function(aw_refuse_demos LAYER)
  foreach(FILE ${ARGN})
    get_filename_component(NAME ${FILE} NAME)
    if(NAME MATCHES "Demo")
      message(FATAL_ERROR "${FILE}: a demo in the ${LAYER} layer; demos belong in Source/Ashenwarden/Dev")
    endif()
  endforeach()
endfunction()

# aw_engine_module(<Folder> [DEPS targets...])
# Builds Source/Engine/<Folder>/*.cpp into the static library aw_engine_<Folder>; it sees its own
# folder and those of the modules it depends on.
function(aw_engine_module FOLDER)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Source/Engine/${FOLDER}/*.cpp)
  file(GLOB_RECURSE HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Source/Engine/${FOLDER}/*.h)
  aw_refuse_demos(engine ${SRCS} ${HEADERS})
  aw_library(aw_engine_${FOLDER} ROOT engine_${FOLDER} PATHS Engine/${FOLDER} SOURCES ${SRCS} DEPS ${ARG_DEPS})
endfunction()

# aw_game_layer(<Layer> FOLDERS <folders under Source/Ashenwarden>... [FILES <paths under Source/>...]
#               [DEPS targets...])
# One step of the game's staircase: the static library aw_game_<Layer> of every source in its folders.
function(aw_game_layer LAYER)
  cmake_parse_arguments(ARG "" "" "FOLDERS;FILES;DEPS" ${ARGN})
  set(SRCS)
  set(PATHS ${ARG_FILES})
  foreach(FOLDER ${ARG_FOLDERS})
    file(GLOB_RECURSE FOLDER_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Source/Ashenwarden/${FOLDER}/*.cpp)
    list(APPEND SRCS ${FOLDER_SRCS})
    if(NOT FOLDER STREQUAL "Dev")
      file(GLOB_RECURSE FOLDER_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Source/Ashenwarden/${FOLDER}/*.h)
      aw_refuse_demos(${LAYER} ${FOLDER_SRCS} ${FOLDER_HEADERS})
    endif()
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/Source/Ashenwarden/${FOLDER})
      list(APPEND PATHS Ashenwarden/${FOLDER})
    endif()
  endforeach()
  foreach(FILE ${ARG_FILES})
    if(FILE MATCHES "\\.cpp$")
      list(APPEND SRCS ${CMAKE_SOURCE_DIR}/Source/${FILE})
    endif()
  endforeach()
  aw_library(aw_game_${LAYER} ROOT game_${LAYER} PATHS ${PATHS} SOURCES ${SRCS} DEPS ${ARG_DEPS})
endfunction()

# aw_test(<name> <dir> LIBS ...): one GoogleTest program for every *.cpp under dir.
# ctest runs the program's tests in runs of about AW_TESTS_PER_PROCESS tests, in the program's own
# order, one process a run (cmake/TestChunks.cmake lists them after each link). A sanitized test
# program takes a second or two only to start, longer than most of its tests: one process per test
# spent most of the test pass starting programs. Suites named in AW_TEST_ONE_PROCESS_EACH (set before
# the call) get one process per test. Every run is labelled with its program's name; to run one
# test, run the program with --gtest_filter.
set(AW_TESTS_PER_PROCESS 15 CACHE STRING "About how many tests of a program one ctest process runs")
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
  # GCC 12 optimising warns falsely of overlapping copies where a test adds a literal to a temporary
  # string (its -Wrestrict on the library's inlined insert); the tests build strings that way.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${NAME} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
  endif()
  set(CHUNKS ${CMAKE_CURRENT_BINARY_DIR}/${NAME}_runs.cmake)
  string(REPLACE ";" "," ONE_EACH "${AW_TEST_ONE_PROCESS_EACH}")
  add_custom_command(TARGET ${NAME} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${NAME}> -DNAME=${NAME} -DOUT=${CHUNKS}
      -DPER=${AW_TESTS_PER_PROCESS} -DONE_EACH=${ONE_EACH} -DWORKDIR=${CMAKE_SOURCE_DIR}
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/TestChunks.cmake
    VERBATIM)
  if(NOT EXISTS ${CHUNKS})
    # Until the program is built: one entry that says so (a pass that builds only some programs
    # leaves the others out by their label).
    file(WRITE ${CHUNKS} "add_test(${NAME}_NOT_BUILT ${CMAKE_COMMAND} -E echo \"${NAME} is not built\")\n"
      "set_tests_properties(${NAME}_NOT_BUILT PROPERTIES LABELS ${NAME} WILL_FAIL TRUE)\n")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CHUNKS})
endfunction()

# aw_keep_content_classes(<target> [DEV])
# Classes that only content names (controllers, anim instances, behaviour-tree nodes, widgets a
# layout names) register themselves from their own source file, which nothing else refers to, so a
# link that takes only what is referred to leaves them out, and the content that names them fails.
# The target keeps every object of the layers that hold such classes: the world and UI layers, the
# engine's widget module (whose panels only layouts name) and, with DEV, the development layer. In
# every build type and library mode: archives are taken whole, shared libraries are kept even by a
# linker that drops those nothing seems to need.
function(aw_keep_content_classes TARGET)
  cmake_parse_arguments(ARG "DEV" "" "" ${ARGN})
  set(LAYERS aw_game_World aw_game_UI aw_engine_UMG)
  if(ARG_DEV)
    list(APPEND LAYERS aw_game_Dev)
  endif()
  set(FILES)
  foreach(LAYER ${LAYERS})
    list(APPEND FILES "$<TARGET_FILE:${LAYER}>")
  endforeach()
  target_link_options(${TARGET} PRIVATE "LINKER:--push-state,--whole-archive,--no-as-needed" ${FILES} "LINKER:--pop-state")
  target_link_libraries(${TARGET} PRIVATE ${LAYERS})
endfunction()
