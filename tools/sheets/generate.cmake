kd_generate(sheets
    COMMAND python3 -B tools/sheets/generate.py ${KD_GENERATED}/sheets/generated
    INPUTS tools/sheets/*.py content/curves.ini content/sheets/*.csv src/data/tables/*.h)
