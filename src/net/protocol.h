#pragma once

#include <cstddef>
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

/// Whether the call only makes an effect, which goes by itself.
bool OnlyShows(Kind kind, std::string_view name);

/// At most this many of the other device's effects are on screen at once; the scene counts those that are.
inline constexpr size_t EffectsAtOnce = 200;

/// Lets through the calls that only show something, such as a blast or a bullet's mark, as fast as the busiest battle
/// makes them, and drops the rest: nothing of the match hangs on them, and a device that sent more would bury this one
/// in effects. Every other call passes.
class EffectBudget {
public:
    /// `now`: real seconds.
    bool Admits(Kind kind, std::string_view name, double now);

private:
    double Allowance = 0;
    double Counted = -1e9;
};

}  // namespace protocol
