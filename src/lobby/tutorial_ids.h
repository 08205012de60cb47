#pragma once

/// The lobby's tutorials, as the sheet TutorialStepList numbers them.
namespace Tutorial {

enum : int {
    Welcome = 1,
    FirstStage = 2,
    ToWeapon = 3,
    WeaponLevelUp = 4,
    Online = 5,
    MachineGun = 8,
    EquipMachineGun = 9,
    Character = 10,
    ToSweep = 11,
    FirstDraw = 12,
    DrawGuide = 13,
    Sweep = 14,
    Defense = 15,
};

}  // namespace Tutorial
