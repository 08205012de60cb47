kd_program(kdsynth tools/synth/*.cpp LAYERS kd_core OPTIMISATION -O2)
kd_generate(sounds COMMAND kdsynth INPUTS content/sounds/*.yaml TOOLS kdsynth)
