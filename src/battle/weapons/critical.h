#pragma once

#include "engine/scene/time.h"

/// A chance of 0 never gives a critical hit, and one of 1 always does.
inline bool RollCritical(float chance) {
    return chance > 0 && chance >= engine::Random().Value();
}
