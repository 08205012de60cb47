#pragma once

#include "engine/ui/sprite.h"

/// The flag of a country code, or the game's own for one that has none.
ui::Sprite FlagOf(const std::string& countryCode);
