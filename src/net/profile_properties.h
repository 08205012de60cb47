#pragma once

#include "net/enemy_init_data.h"
#include "server/rooms/value.h"

/// A profile as the 23 properties of a player in a room.
rooms::Properties ToProperties(const ENEMY_INIT_DATA& profile);

/// The other way round, for properties that a peer wrote: whatever is missing, of another type or unknown to the tables
/// is replaced by a beginner's value. Without a nickname the power is 0.
ENEMY_INIT_DATA FromProperties(const rooms::Properties& properties);

/// A name from outside, fit to be shown: without tags or control characters, and cut to a length that labels hold.
std::string PlainName(std::string_view name);
