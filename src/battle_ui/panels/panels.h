#pragma once

// The panels that the director opens. Each reports its closing, with its exit code if it has any.

#include "battle_ui/panels/clear_panels.h"
#include "battle_ui/panels/item_panels.h"
#include "battle_ui/panels/loss_panels.h"
#include "battle_ui/panels/pause_panels.h"
#include "battle_ui/panels/speech.h"
#include "battle_ui/tutorial/tutorial_panel.h"
