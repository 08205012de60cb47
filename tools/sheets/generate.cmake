# The system's own interpreter first: it is the one that has python3-yaml.
find_program(KD_PYTHON python3 HINTS /usr/bin REQUIRED)
kd_generate(sheets
    COMMAND ${KD_PYTHON} -B tools/sheets/generate.py ${KD_GENERATED}
    INPUTS tools/sheets/*.py content/curves.ini content/sheets/*.csv content/stages/*.yaml src/data/tables/*.h)
