// Script commands that start battles and play them, and the values of a running one.

#include "data/enums/modes.h"
#include "kdtool/battle/battle.h"

#include "battle/director/director.h"
#include "battle/player/player.h"
#include "data/tables/scenario.h"
#include "data/tables/weapon.h"
#include "enemies/zombie/zombie.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "kdtool/account.h"
#include "kdtool/battle/loadout.h"
#include "kdtool/script.h"

namespace kdtool {
namespace {

constexpr float LoadSeconds = 20;
constexpr float LongestBattleSeconds = 600;

void ChangeScene(Session& session, eGameState state, eModeType mode, const std::string& scene) {
    GameManager& hub = Hub(session);
    if (!session.StepUntil([&] { return !hub.isSceneBlinded; }, LoadSeconds)) Fail("another scene is still loading");
    hub.SetGameState(state, mode);
    hub.ChangeSceneAsync(scene);
    if (!session.StepUntil([&] { return !hub.isSceneBlinded; }, LoadSeconds)) Fail("{} did not load", scene);
}

bool IsDecided(const GAMEPLAY_Script& director) {
    return director.GamePlay_State == GAMEPLAY_STATE::GAME_RESULT ||
           director.GamePlay_State == GAMEPLAY_STATE::GAME_OVER || director.PVP_End_Check;
}

}  // namespace

GAMEPLAY_Script& Director() {
    const auto director = engine::FindComponent<GAMEPLAY_Script>();
    if (!director) Fail("no battle is running");
    return *director;
}

void EnterStage(Session& session, int stageIdx) {
    GameManager& hub = Hub(session);
    const bool defense = stageIdx > cGameData::DefenseStageBase;
    (defense ? hub.curDefenseIdx : hub.curScenarioIdx) = stageIdx;
    ChangeScene(session, eGameState::PVE, defense ? eModeType::MT_Defense : eModeType::MT_Scenario,
                ScenarioTable().Scenario_Stage.Get(stageIdx).Scene);
}

void EnterLobby(Session& session) {
    ChangeScene(session, eGameState::MainLobby, eModeType::MT_None, "MainMenu_Scene");
}

bool PlayOut(Session& session, AutoPlayer player, float seconds) {
    const engine::Handle<GAMEPLAY_Script> director = Director();
    const auto act = [&] {
        player.Act();
        return !director || IsDecided(*director);
    };
    const bool decided = session.StepUntil(act, seconds);
    player.LiftFingers();
    return decided;
}

namespace {

void EnterTrial(Session& session, const Words& words) {
    cWeaponData& weapon = Hub(session).ExperienceWeapon.emplace(words.As<eWeaponType>(0));
    weapon.CalcStatus();
    ChangeScene(session, eGameState::PVE, eModeType::MT_Experience,
                WeaponTable().Weapon_Group.Get(weapon.Attribute->WeaponGroupType).ExpModeScene);
}

template <bool Fights>
void Play(Session& session, const Words& words) {
    AutoPlayer player;
    player.Fights = Fights;
    if (!PlayOut(session, player, words.Or(0, LongestBattleSeconds)) && words.size() == 0)
        Fail("the battle does not end");
}

std::string Loss(Session&, const Words&) {
    return Director().GamePlay_State == GAMEPLAY_STATE::GAME_OVER
               ? std::string(engine::EnumName(Director().GameOver_Type))
               : "none";
}

std::string LivingZombies(Session&, const Words&) {
    return fmt::to_string(
        std::ranges::count_if(Director().Zombies(), [](const auto& zombie) { return zombie->Zombie_HP_NOW > 0; }));
}

const Register<Command> commands{
    {"outfit", "STAGE [SHARE]", "Equips the account at that stage's recommended power, or at a share of it",
     [](Session& s, const Words& w) { Outfit(Hub(s), w.As<int>(0), w.Or(1, 1.f)); }},
    {"stage", "STAGE", "Enters a scenario stage, or from 1001 a defense stage, free of charge",
     [](Session& s, const Words& w) { EnterStage(s, w.As<int>(0)); }},
    {"lobby", "", "Enters the lobby from wherever the game is", [](Session& s, const Words&) { EnterLobby(s); }},
    {"trial", "WEAPON", "Enters the trial of a weapon, such as WT_SG7", EnterTrial},
    {"fight", "[SECONDS]", "The auto-player plays until the battle is decided, or for that long", Play<true>},
    {"stand_by", "[SECONDS]", "As fight, but it only pages through dialogue and never shoots", Play<false>},
};

const Register<Value> values{
    {"battle_state", "", "Such as GAME_PLAY, GAME_RESULT or GAME_OVER",
     [](Session&, const Words&) { return std::string(engine::EnumName(Director().GamePlay_State)); }},
    {"loss", "", "PLAYER_DIE, NPC_DIE or TIME_OVER; 'none' unless the stage is lost", Loss},
    {"kills", "", "In this stage, or in this wave",
     [](Session&, const Words&) { return fmt::to_string(Director().Zombie_Kill_Count); }},
    {"hp", "", "The player's",
     [](Session&, const Words&) { return fmt::to_string(Director().Player_Script->Player_HP_Now); }},
    {"zombies", "", "How many are alive", LivingZombies},
};

}  // namespace
}  // namespace kdtool
