kd_generate(drawings
    COMMAND python3 tools/drawings/compose.py content/drawings ${KD_GENERATED}/sprites
    INPUTS content/drawings/*.svg tools/drawings/*.py)
