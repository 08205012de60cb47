/*
 * Starts a clip partway in by the time since the last one ended, if that gap is short.
 */
#include "battle/weapons/fire_clock.h"

#include "engine/anim/clip_player.h"
#include "engine/scene/time.h"

void FireClock::Play(anim::ClipPlayer& player, std::string_view clip, float speed) {
    const double late = engine::Time::Now() - ClipEndsAt;
    // At 60 frames a second a gap of 10 ms is carried over, while one above 25 ms counts as a
    // pause and gives 0.
    const double lead = late > 0 && late < 1.5 * engine::Time::Delta() ? late : 0;
    player.Play(clip, speed, static_cast<float>(lead) * speed);
    ClipEndsAt = engine::Time::Now() - lead + player.Length(clip) / speed;
}
