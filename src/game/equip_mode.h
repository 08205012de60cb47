#pragma once

/// The loadout that a detail screen equips for; with Choose it asks.
enum class eEquipMode { PVE, PVP, Choose, DEF };
