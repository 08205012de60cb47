#pragma once

#include <optional>
#include <string_view>

#include "server/rooms/value.h"

// Everything that the other device may ask of this one. What is not listed in protocol.cpp never reaches the game.
namespace protocol {

/// The kinds of object that have a twin on the other device.
enum class Kind { Director, Player, Bomb, Zombie, ThrownObject };

/// The kind of object that the template makes; nothing unless it may be made with that data.
std::optional<Kind> CheckCreation(std::string_view path, const rooms::Values& data);

/// Whether an object of that kind takes the call. `fromOwner`: the sender is the device that made the object.
bool CheckCall(Kind kind, std::string_view name, const rooms::Values& arguments, bool fromOwner);

bool IsArenaScene(std::string_view scene);

}  // namespace protocol
