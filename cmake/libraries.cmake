find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Gathers pkg-config modules into one target. Their headers count as system headers, and their own compiler
# switches stay out, so that every file can share one precompiled header.
function(kd_libraries name)
    pkg_check_modules(${name} REQUIRED QUIET ${ARGN})
    add_library(${name} INTERFACE)
    target_include_directories(${name} SYSTEM INTERFACE ${${name}_INCLUDE_DIRS})
    target_link_libraries(${name} INTERFACE ${${name}_LINK_LIBRARIES})
endfunction()

kd_libraries(lib_common fmt)
target_link_libraries(lib_common INTERFACE Threads::Threads)

kd_libraries(lib_core yaml-cpp libcrypto)
target_link_libraries(lib_core INTERFACE backtrace)

kd_libraries(lib_engine sdl2 SDL2_image glesv2 egl freetype2 bullet openal)
target_include_directories(lib_engine SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(lib_engine INTERFACE Recast Detour DetourCrowd)

kd_libraries(lib_network libenet libsodium zlib cpp-httplib sqlite3 openssl hiredis)
# Debian's cpp-httplib is a shared library whose class layouts depend on these.
target_compile_definitions(lib_network INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT
                           CPPHTTPLIB_BROTLI_SUPPORT)

kd_libraries(lib_saves libcrypto)
# Only the unit tests need these, and playing does without them: run.sh leaves them out.
pkg_check_modules(lib_tests QUIET gtest gmock)
if(lib_tests_FOUND)
    add_library(lib_tests INTERFACE)
    target_include_directories(lib_tests SYSTEM INTERFACE ${lib_tests_INCLUDE_DIRS})
    target_link_libraries(lib_tests INTERFACE ${lib_tests_LINK_LIBRARIES})
else()
    message(STATUS "gtest and gmock are not installed: no unit tests")
endif()
