# Content that is made at build time goes to build/content/, which the game searches after content/.
set(KD_GENERATED ${CMAKE_BINARY_DIR}/content)
add_custom_target(generated_content ALL)

# Runs COMMAND from the project's root whenever a file that matches INPUTS, or a target in TOOLS, changes.
function(kd_generate name)
    cmake_parse_arguments(GENERATE "" "" "COMMAND;INPUTS;TOOLS" ${ARGN})
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${GENERATE_INPUTS})
    set(stamp ${CMAKE_BINARY_DIR}/${name}.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${GENERATE_COMMAND}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${inputs} ${GENERATE_TOOLS}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        COMMENT "Generating ${name}")
    add_custom_target(generate_${name} DEPENDS ${stamp})
    add_dependencies(generated_content generate_${name})
endfunction()

# Each generator under tools/ brings its own rule.
file(GLOB generators CONFIGURE_DEPENDS tools/*/generate.cmake)
foreach(generator ${generators})
    include(${generator})
endforeach()
