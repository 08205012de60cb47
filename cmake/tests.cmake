enable_testing()
include(GoogleTest)

# Looking for a sound server, the sound library's client for one makes a folder in the temporary folder, and a link
# to it in the home folder, wherever no session folder is set, as for root on a build machine. The tests hear the
# game through a loopback device or not at all, and look for no server.
set(kd_test_environment ALSOFT_DRIVERS=-pulse)

function(kd_tests name)
    kd_program(${name} tests/support/main.cpp ${ARGN})
    target_link_libraries(${name} PRIVATE lib_tests)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                         PROPERTIES TIMEOUT 600 ENVIRONMENT ${kd_test_environment})
endfunction()

# Without gtest, as run.sh leaves it, only the scripted tests are there.
if(TARGET lib_tests)
    kd_tests(engine_tests tests/engine/*.cpp LAYERS kd_core kd_engine)
    # Some engine tests check the engine's own additions to a library against the library itself.
    target_link_libraries(engine_tests PRIVATE lib_engine)

    kd_tests(platform_tests tests/platform/*.cpp tests/server/*.cpp LAYERS ${up_to_platform})
    target_link_libraries(platform_tests PRIVATE lib_network)

    set(game_test_sources)
    foreach(folder foundation data game net enemies battle battle_ui lobby online growth shop services app)
        list(APPEND game_test_sources tests/${folder}/*.cpp)
    endforeach()
    kd_tests(game_tests ${game_test_sources} tests/support/game_test.cpp tests/support/battle_test.cpp LAYERS ${whole_game} NEEDS_CONTENT)
endif()

if(TARGET kdtool)
    add_test(NAME content.check COMMAND kdtool check)

    file(GLOB scripts CONFIGURE_DEPENDS tests/play/*.play)
    foreach(script ${scripts})
        get_filename_component(script_name ${script} NAME_WE)
        add_test(NAME play.${script_name} COMMAND kdtool play ${script})
        set_tests_properties(play.${script_name} PROPERTIES TIMEOUT 900)
    endforeach()

    file(GLOB duels CONFIGURE_DEPENDS tests/duel/*.play)
    foreach(script ${duels})
        get_filename_component(script_name ${script} NAME_WE)
        add_test(NAME duel.${script_name} COMMAND kdtool duel --script ${script})
        set_tests_properties(duel.${script_name} PROPERTIES TIMEOUT 900 PROCESSORS 2)
    endforeach()
endif()

# Tests that drive whole programs. Each is given the build folder.
file(GLOB shell_tests CONFIGURE_DEPENDS tests/programs/*.sh)
foreach(script ${shell_tests})
    get_filename_component(script_name ${script} NAME_WE)
    add_test(NAME programs.${script_name} COMMAND bash ${script} ${CMAKE_BINARY_DIR})
    set_tests_properties(programs.${script_name} PROPERTIES TIMEOUT 1800)
endforeach()
# A short run of the fuzzer; `relay-fuzz MESSAGES` runs a longer one.
add_test(NAME fuzz.messages COMMAND relay-fuzz 200000)

# Two duels and the attacks at once.
if(TEST programs.hostile)
    set_tests_properties(programs.hostile PROPERTIES PROCESSORS 4)
endif()

get_property(scripted_tests DIRECTORY PROPERTY TESTS)
if(scripted_tests)
    set_tests_properties(${scripted_tests} PROPERTIES ENVIRONMENT ${kd_test_environment})
endif()
