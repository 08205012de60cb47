# Coverage-guided fuzzers, one for each file of tools/fuzz/coverage, on clang's libFuzzer. Everything is built with
# the fuzzer's coverage and the address and undefined-behaviour sanitizers, so the game's own decoders are what is
# fuzzed. Off by default: the ordinary build and the tests use g++ alone.
#   cmake -S . -B build-fuzz -G Ninja -DKD_FUZZERS=ON -DCMAKE_CXX_COMPILER=clang++
option(KD_FUZZERS "Build the coverage-guided fuzzers of tools/fuzz/coverage (needs clang)" OFF)

if(KD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KD_FUZZERS needs clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Clang 14 cannot emit the check of a call's function type beside the fuzzer's coverage in a coroutine ("Cannot
    # represent a difference across sections"), so that one check of the undefined-behaviour sanitizer is left out.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    # Clang takes `this` for unused in a generic lambda that calls a member template.
    add_compile_options(-Wno-unused-lambda-capture -ferror-limit=0)
    # libbacktrace's header sits among g++'s own, which clang looks in last, after its own.
    execute_process(COMMAND g++ -print-file-name=include OUTPUT_VARIABLE gcc_headers OUTPUT_STRIP_TRAILING_WHITESPACE)
    add_compile_options(-idirafter ${gcc_headers})
    add_link_options(-fsanitize=address,undefined)

    # The content that the ordinary build makes, such as the tables' generated rows, is read from there: made again
    # by programs under the sanitizers it would take far longer.
    set(KD_FUZZ_CONTENT ${CMAKE_SOURCE_DIR}/build/content CACHE PATH "The generated content that the fuzzers read")
    file(CREATE_LINK ${KD_FUZZ_CONTENT} ${CMAKE_BINARY_DIR}/content SYMBOLIC)

    # Defined once every layer is, since each fuzzer may reach any of them. `fuzzers` builds them all.
    function(kd_coverage_fuzzers)
        set_target_properties(generated_content PROPERTIES EXCLUDE_FROM_ALL TRUE)
        add_custom_target(fuzzers)
        file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/fuzz/coverage/*.cpp)
        foreach(source ${fuzzers})
            get_filename_component(name ${source} NAME_WE)
            string(REPLACE "_" "-" name "fuzz-${name}")
            kd_program(${name} ${source} LAYERS ${whole_game})
            target_link_libraries(${name} PRIVATE lib_core lib_engine lib_network lib_saves)
            target_link_options(${name} PRIVATE -fsanitize=fuzzer)
            add_dependencies(fuzzers ${name})
        endforeach()
    endfunction()
    cmake_language(DEFER CALL kd_coverage_fuzzers)
endif()
