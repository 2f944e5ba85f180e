# The game server's HTTP front (a library the server program, the tests and the benchmarks link)
# and the server program ashenwarden-server: the offline server's accounts behind cpp-httplib.
file(GLOB AW_SERVERFRONT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Source/Program/ServerFront/*.cpp)
aw_library(aw_serverfront ROOT serverfront PATHS Program/ServerFront SOURCES ${AW_SERVERFRONT_SOURCES}
  DEPS aw_game_Model aw_httplib)

add_executable(ashenwarden-server Source/Program/ServerMain.cpp)
# The game layer for the run report's form of a record.
target_link_libraries(ashenwarden-server PRIVATE aw_serverfront game)
