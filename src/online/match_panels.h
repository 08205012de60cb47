#pragma once

// The panels that the director opens in an online battle.
#include "online/panels/interruptions.h"
#include "online/panels/opening.h"
#include "online/panels/result.h"
