#pragma once

#include <chrono>

#include "engine/core/random.h"

namespace engine {

using Instant = std::chrono::sys_time<std::chrono::milliseconds>;

/// The current world's clocks, in seconds.
namespace Time {

inline constexpr float FixedStep = 0.02f;

/// This frame's length times the time scale; FixedStep during a fixed step.
float Delta();
float RealDelta();
/// Since the world began.
double Now();
double RealNow();
int Frame();

float Scale();
/// Takes effect from the next frame.
void SetScale(float scale);

/// The date and time. Never ask the system for it: tests set this one.
Instant WallClock();

}  // namespace Time

/// The stream that game rules draw from.
RandomStream& Random();

}  // namespace engine
