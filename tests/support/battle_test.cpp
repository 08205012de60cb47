/*
 * Writes the bare scene that battle tests play on and brings a stage up in it. The constructor
 * also begins to collect the paths of the sounds that start. Load sets the mode and the stage in
 * the hub before it loads the scene, then takes the director and the player from it.
 */
#include "support/battle_test.h"

#include "data/tables/weapon.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"

BattleTest::BattleTest() {
    Content.Write("scenes/Ground.yaml", R"(
        children:
          - {use: battle/rig}
          - {name: Ground, tag: Map_OJ, BoxCollider: {Size: [70, 1, 100], Center: [0, -0.5, 33], Static: true},
             NavSurface: {Size: [70, 4, 100], Center: [0, 1, 33]}})");
    Content.Write("scenes/MainMenu_Scene.yaml", "children: []");
    Hub().bSkipTuto = true;
    audio::Soundscape::Get().Began.Subscribe(
        Hub(), [this](const audio::Clip& clip, float) { Sounds.push_back(clip.Path); });
}

void BattleTest::Load(int stage) {
    Hub().SetGameState(eGameState::PVE);
    // The base number itself still counts as a story stage; the first defense stage is one above
    // it.
    if (stage > cGameData::DefenseStageBase) Hub().curModeType = eModeType::MT_Defense;
    (stage > cGameData::DefenseStageBase ? Hub().curDefenseIdx : Hub().curScenarioIdx) = stage;
    engine::Scenes::Get().Load("Ground");
    World().Step();
    Director = engine::FindComponent<GAMEPLAY_Script>();
    Player = Director->Player_A_Script;
}

void BattleTest::Equip(eWeaponType type) {
    Hub().AddWeapon(type);
    const eWeaponGroupType group = WeaponTable().Weapon_Attribute.Get(type).WeaponGroupType;
    IsMainGroup(group) ? Hub().EquipWeapon_PVE(group, type) : Hub().EquipWeapon_DEF(group, type);
}
