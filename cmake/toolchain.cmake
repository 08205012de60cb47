set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(KD_GAME_OPTIMISATION -O1 CACHE STRING "Optimisation of everything but the engine; -O0 builds fastest")
option(KD_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)

# -g1 keeps the line tables that error reports name their place with.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -g1 -fno-pie -pipe)
# g++ 12 raises these inside the standard library's own string and optional code once it optimises. Clang knows
# neither, and would take them for errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()
add_link_options(-no-pie)
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL)
include_directories(src)

if(KD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # These let several checkouts share one cache, precompiled headers and all.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Programs find the content relative to themselves, so they start from any working folder.
file(RELATIVE_PATH KD_CONTENT_FROM_BINARY ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/content)
