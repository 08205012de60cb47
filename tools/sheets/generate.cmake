kd_generate(sheets
    COMMAND python3 -B tools/sheets/generate.py ${KD_GENERATED}
    INPUTS tools/sheets/*.py content/curves.ini content/sheets/*.csv content/stages/*.yaml src/data/tables/*.h)
