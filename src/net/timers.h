#pragma once

#include "engine/scene/time.h"

/// Adds this frame to the timer. When it reaches the limit it starts again from 0, and the answer is true.
inline bool Elapsed(float& timer, float limit) {
    timer += engine::Time::Delta();
    if (timer < limit) return false;
    timer = 0;
    return true;
}
