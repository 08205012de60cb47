/*
 * Runs the battle's frame and holds the helpers with which the rest of the director makes,
 * switches and looks up actors. Update advances either the online match or the scenario;
 * LateUpdate then judges the outcome and releases the dead. Players are made first, and
 * First_GamePlay_Init afterwards decides which of them is this device's own and hands them to the
 * HUD. Pauses, replays and endings share the same small on/off switches, so a change to one of
 * those reaches them all.
 */
#include "battle/director/director.h"

#include "battle/battle_hud.h"
#include "battle/link.h"
#include "battle/player/player.h"
#include "battle/weapons/aim_ui.h"
#include "battle/weapons/turret.h"
#include "enemies/npc/npc.h"
#include "enemies/zombie/zombie.h"
#include "engine/scene/template.h"
#include "foundation/game_setting.h"
#include "foundation/sound.h"
#include "foundation/sound_manager.h"
#include "game/play_state.h"
#include "game/save/records.h"
#include "game/save/options.h"
#include "net/battle_mode.h"
#include "net/net_view.h"

REGISTER_COMPONENT(GAMEPLAY_Script)

GAMEPLAY_Script::GAMEPLAY_Script() = default;
// Defined here because the header only forward-declares cWeaponData, and destroying the unique_ptr
// to it needs the complete type.
GAMEPLAY_Script::~GAMEPLAY_Script() = default;

void GAMEPLAY_Script::First_Awake_Init() {
    cPlayState& play = PlayState();
    // The flag is cleared as it is read, so one reconnect turns only one start into a PVP battle.
    // The game state is set before Awake_Stage_Data_Init runs.
    if (std::exchange(play.isReconnectPVP, false)) play.SetGameState(eGameState::PVP);
    Link_Script::i().Canvas_Transform_Init();
    // The battle swaps one audio listener for the other. LeaveBattle swaps them back, so the two
    // places must change together.
    Sound::instance().ToggleListener(false);
    SoundManager::i().Audio_Listener_Init(true);
    Player_Rotation_Speed = GameOptions().Sensivity;
    Awake_Stage_Data_Init();
}

void GAMEPLAY_Script::Update() {
    if (IsOnlineBattle()) {
        PVP_GamePlay_Operation();
        PVP_Enemy_DisConnect_Check_Operation();
    } else if (SCENARIO_TYPE != eScenarioStageType::SST_None) {
        SCENARIO_GamePlay_Operation();
    }
}

/// The frame's kills have been counted. The rules read the counts, and only then do the dead fall or the replay begin.
void GAMEPLAY_Script::LateUpdate() {
    if (PVP_GamePlay_State == PVP_GAMEPLAY_STATE::PVP_GAME_PLAY) PVP_Game_Result_Operation();
    // The state is tested once for both rules, so Game_Over_Operation is still called when
    // Game_Clear_Operation has just changed the state.
    if (GamePlay_State == GAMEPLAY_STATE::GAME_PLAY) {
        Game_Clear_Operation();
        Game_Over_Operation();
    }
    Zombie_Die_Operation();
}

void GAMEPLAY_Script::First_GamePlay_Init() {
    const bool onSideA = Player_Area_Type == AREA_TYPE::AREA_A;
    // Both sides' handles must have been filled as far as the battle has players. From here on
    // ShowReticle passes its guard, so UI_Init has to run before anything asks for the reticle.
    Player_Script = onSideA ? Player_A_Script : Player_B_Script;
    PVP_Enemy_Script = onSideA ? Player_B_Script : Player_A_Script;
    Ready_Ani_Time = 0;
    GamePlay_UI_Script->UI_Init(
        {STAGE_CLEAR_TYPE, AR_Type_Script, SG_Type_Script, MG_Type_Script, this, Player_Script, PVP_Enemy_Script});
    ShowReticle(false);
    SoundManager::i().Pos_Init(Player_Script->Owner());
}

engine::Handle<PLAYER_Script> GAMEPLAY_Script::MakePlayer(AREA_TYPE side) {
    const auto player = Link_Script::Resources_Load("3_Player_Prefab/PLAYER")->Instantiate()->Get<PLAYER_Script>();
    (side == AREA_TYPE::AREA_A ? Player_A_Script : Player_B_Script) = player;
    // The side, like the director's own handle to the player, is in place before Player_Init,
    // which may therefore rely on both.
    player->Area_Type = side;
    player->Player_Init();
    return player;
}

// Makes and names the body but does not enter it in Zombie_Script; that is left to the caller.
// With id 12 and prefabName "A" it loads "4_Zombie_Prefab/Zombie_A" and calls the object "12".
engine::Handle<ZOMBIE_Script> GAMEPLAY_Script::Zombie_Make_OJ(int id, const std::string& prefabName) {
    const auto body = engine::Instantiate("4_Zombie_Prefab/Zombie_" + prefabName);
    body->SetName(std::to_string(id));
    return body->Get<ZOMBIE_Script>();
}

void GAMEPLAY_Script::LeaveBattle(eNaviPositionType destination) {
    Quest_Init(false);
    Sound::instance().ToggleListener(true);
    SoundManager::i().Sound_Play_BGM_Stop();
    SoundManager::i().Audio_Listener_Init(false);
    PlayState().SetNavigation(destination);
}

/// Counts the timer up. When it has reached `seconds` it starts again, and the answer is true.
// ---- Switches

/// The HUD has a reticle only once it is set up.
void GAMEPLAY_Script::ShowReticle(bool view) {
    if (Player_Script) GamePlay_UI_Script->Aim_UI_View(view);
}

void GAMEPLAY_Script::ShowHud(bool view) {
    // Switches UI_OJ alone, whereas BeginReplay switches off the HUD's owner itself.
    GamePlay_UI_Script->UI_OJ->SetActive(view);
}

std::vector<engine::Handle<ZOMBIE_Script>> GAMEPLAY_Script::Zombies() const {
    std::vector<engine::Handle<ZOMBIE_Script>> zombies;
    for (const auto& [id, zombie] : Zombie_Script) {
        // An entry may outlive its zombie, so empty handles are dropped here and callers need not
        // test for them.
        if (zombie) zombies.push_back(zombie);
    }
    return zombies;
}

void GAMEPLAY_Script::Player_Operation_Check(bool check) {
    for (const auto& player : {Player_A_Script, Player_B_Script}) {
        // A side without a player has an empty handle, so each one is tested.
        if (player) player->Operation_Check_Init(check);
    }
}

void GAMEPLAY_Script::Turret_Operation_Check(bool check) {
    if (Turret_Script) Turret_Script->Operation_Check_Init(check);
}

void GAMEPLAY_Script::Zombie_ALL_Operation_Check(bool check) {
    for (const auto& zombie : Zombies()) zombie->Zombie_Operation_Check(check);
}

void GAMEPLAY_Script::Zombie_ALL_Ani_Operation_Check(bool check) {
    for (const auto& zombie : Zombies()) zombie->Zombie_Ani_Operation_Check(check);
}

void GAMEPLAY_Script::Npc_ALL_Operation_Check(bool check) {
    // Walks Npc_Script itself and not a copy: the call must not add or remove civilians.
    for (const auto& [index, npc] : Npc_Script) npc->Npc_Operation_Check(check);
}

void GAMEPLAY_Script::Npc_ALL_Ani_Operation_Check(bool check) {
    for (const auto& [index, npc] : Npc_Script) npc->Npc_Ani_Operation_Check(check);
}

/// Every actor's own work stops; poses go on moving.
void GAMEPLAY_Script::StopActors() {
    // Nothing undoes this as a whole. Whoever wants the actors back has to switch on each group
    // again.
    Player_Operation_Check(false);
    Turret_Operation_Check(false);
    Zombie_ALL_Operation_Check(false);
    Npc_ALL_Operation_Check(false);
}

/// Zombies and civilians stand still as in a photograph, or go on.
void GAMEPLAY_Script::FreezeCrowd(bool frozen) {
    // The switches take true for "go on", the reverse of `frozen`. Work and poses are separate
    // switches, and a still picture needs both off. The player and the turret are not touched.
    Zombie_ALL_Operation_Check(!frozen);
    Zombie_ALL_Ani_Operation_Check(!frozen);
    Npc_ALL_Operation_Check(!frozen);
    Npc_ALL_Ani_Operation_Check(!frozen);
}

void GAMEPLAY_Script::Zombie_Wander_Check(AREA_TYPE area) {
    for (const auto& zombie : Zombies()) zombie->Zombie_Wander_Check(area);
}

void GAMEPLAY_Script::Cheat_Zombie_ALL_Kill() {
    ZOMBIE_HIT_DATA hit;
    hit.Damage_Value = 999999;
    hit.Weapon_Type = WEAPON_TYPE::GRENADE;
    hit.Damage_Num_Kind = DAMAGE_NUM_KIND::BOMB;
    hit.Hit_Player_Script = Player_A_Script;
    for (const auto& zombie : Zombies()) {
        // HP is read just before each hit, so corpses still in the list, and zombies killed by an
        // earlier hit of this loop, are not struck again.
        if (zombie && zombie->Zombie_HP_NOW > 0) zombie->Zombie_Damage_Operation(hit);
    }
}

// ---- What the actors see

engine::Handle<BattlePlayer> GAMEPLAY_Script::OwnPlayer() const {
    // Own and opponent depend on Player_Area_Type, while PlayerOn goes by the fixed side. On a
    // device playing side B, OwnPlayer() gives Player_B_Script and PlayerOn(AREA_A) gives the
    // opponent.
    return Player_Script;
}

engine::Handle<BattlePlayer> GAMEPLAY_Script::OpponentPlayer() const {
    return PVP_Enemy_Script;
}

engine::Handle<BattlePlayer> GAMEPLAY_Script::PlayerOn(AREA_TYPE side) const {
    return side == AREA_TYPE::AREA_A ? Player_A_Script : Player_B_Script;
}

void GAMEPLAY_Script::ShowNpcHealth(int slot, float hpMax, float hpNow) {
    GamePlay_UI_Script->Npc_Damage_UI(slot, hpMax, hpNow);
}

engine::Vec2 GAMEPLAY_Script::ReticleCentre() const {
    return GamePlay_UI_Script->Spot_Pos();
}

GAMEPLAY_Script::ObjectHandle GAMEPLAY_Script::Prefab_Load(std::string_view path) const {
    return Link_Script::i().Prefab_Load(path);
}

GAMEPLAY_Script::ObjectHandle GAMEPLAY_Script::Prefab_Load_Overlay(std::string_view path) const {
    return Link_Script::i().Prefab_Load_Overlay(path);
}
