# Every dependency comes from Debian's packages (scripts/setup.sh installs them).
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(simdjson 3.0 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(CURL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
# cairo and pango draw the widgets for the paint pass; libpng writes its PNG files.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo cairo libpng)

# cpp-httplib: header only; the loopback game server of the integration tests.
# Debian builds it in split mode: the header declares, libcpp-httplib defines.
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
find_library(HTTPLIB_LIBRARY cpp-httplib REQUIRED)
add_library(aw_httplib INTERFACE)
target_include_directories(aw_httplib INTERFACE ${HTTPLIB_INCLUDE_DIR})
target_link_libraries(aw_httplib INTERFACE ${HTTPLIB_LIBRARY} Threads::Threads)

if(AW_BUILD_TESTS OR AW_BUILD_BENCH OR AW_BUILD_FUZZ)
  # GMP is only an oracle and a reference in tests and benchmarks.
  find_library(GMP_LIBRARY gmp REQUIRED)
  find_library(GMPXX_LIBRARY gmpxx REQUIRED)
  find_path(GMP_INCLUDE_DIR gmp.h REQUIRED)
  add_library(aw_gmp INTERFACE)
  target_include_directories(aw_gmp INTERFACE ${GMP_INCLUDE_DIR})
  target_link_libraries(aw_gmp INTERFACE ${GMPXX_LIBRARY} ${GMP_LIBRARY})
endif()

# mimalloc: the allocator behind new, delete and malloc (not in sanitizer or fuzzing builds).
if(AW_MIMALLOC)
  find_package(mimalloc 2.0 REQUIRED)
endif()
