# Rendering takes some seconds, so only a change to the stills or the places starts it again.
kd_program(kdstills tools/stills/*.cpp LAYERS kd_core kd_engine)
kd_generate(stills
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:kdstills>
    INPUTS content/stills/*.yaml content/models/places/*.yaml content/templates/places/*.yaml)
