#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/enums/navigation.h"
#include "data/enums/stages.h"
#include "enemies/battle_director.h"
#include "enemies/director_types.h"
#include "engine/core/ordered_map.h"
#include "engine/core/reflect.h"
#include "engine/scene/component.h"
#include "foundation/delegates.h"
#include "net/battle_types.h"
#include "net/enemy_init_data.h"

class AIM_UI_Script;
class BattleHud;
class NPC_MOVE_POINT_Script;
class NPC_Script;
class NetView;
class PLAYER_MOVE_POINT_Script;
class PLAYER_Script;
class PVP_BATTLE_START_UI_Script;
class PVP_GIVEUP_UI_Script;
class PVP_MOVE_POINT_Script;
class PVP_WAITING_UI_Script;
class TURRET_Script;
class ZOMBIE_MOVE_POINT_Script;
class ZOMBIE_Script;
enum class CONTROLLER : int;
struct PVP_RESULT_UI_DATA;
struct ZOMBIE_RESPAWN_DATA;
namespace nDataTables {

ENUM_DECLARATION(eQuestCategoryType)
ENUM_DECLARATION(eWeaponGroupType)

struct cScenario_Stage;
struct cStage_NPC;
}  // namespace nDataTables
struct cWeaponData;

/// The director of a battle, of which each battle scene has one. It builds the stage, makes the actors and panels,
/// switches the actors on and off, and decides the outcome. All its timers count scaled time.
class GAMEPLAY_Script : public BattleDirector {
public:
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;

    GAMEPLAY_Script();
    ~GAMEPLAY_Script() override;

    // ---- Actors (director.cpp)

    void Player_Operation_Check(bool check);
    void Turret_Operation_Check(bool check);
    void Zombie_ALL_Operation_Check(bool check);
    void Zombie_ALL_Ani_Operation_Check(bool check);
    void Npc_ALL_Operation_Check(bool check);
    void Npc_ALL_Ani_Operation_Check(bool check);
    void Zombie_Wander_Check(AREA_TYPE area) override;
    /// The zombies as they are now, corpses too: safe to walk while zombies come and go.
    std::vector<engine::Handle<ZOMBIE_Script>> Zombies() const;
    void Cheat_Zombie_ALL_Kill();

    engine::Handle<BattleHud> GamePlay_UI_Script;
    engine::Handle<PLAYER_Script> Player_A_Script, Player_B_Script;
    engine::Handle<PLAYER_Script> Player_Script;  ///< This device's own; empty until the battle is set up.
    engine::Handle<PLAYER_Script> PVP_Enemy_Script;
    engine::Handle<TURRET_Script> Turret_Script;
    float Player_Rotation_Speed = 0;  ///< The aim sensitivity.

    // ---- What the actors see (director.cpp)

    engine::Handle<BattlePlayer> OwnPlayer() const override;
    engine::Handle<BattlePlayer> OpponentPlayer() const override;
    engine::Handle<BattlePlayer> PlayerOn(AREA_TYPE side) const override;
    void ShowNpcHealth(int slot, float hpMax, float hpNow) override;
    Vec2 ReticleCentre() const override;
    ObjectHandle Prefab_Load(std::string_view path) const override;
    ObjectHandle Prefab_Load_Overlay(std::string_view path) const override;

    // ---- The HUD's buttons (exits.cpp)

    void Shot_Button_Event(bool down);
    void Grenade_Button_Event();
    void Recovery_Button_Event();
    void ActiveSkill_Button_Event();
    void Change_Button_Event(eWeaponGroupType group);
    void Reload_Button_Event();
    void PVP_Weapon_Upgrade_Button_Event();
    /// Pauses, if the battle is in play.
    void Option_Button_Event();
    void GiveUp_Button_Event();

    // ---- The stage (stage.cpp)

    bool Tutorial_Defence_Check(int index) const;

    eScenarioStageType SCENARIO_TYPE = eScenarioStageType::SST_None;
    int Now_Stage_Index = 0;
    int Now_Defence_Index = 0;
    std::string Scenario_Pattern_IDX;
    std::unique_ptr<cWeaponData> Experience_WEAPON_DATA;  ///< The lent weapon of the trial mode, at its grade.
    int Gas_Bomb_Damage = 0;

    engine::Handle<PLAYER_MOVE_POINT_Script> Player_Move_Point_Script_Area_A;
    engine::Handle<ZOMBIE_MOVE_POINT_Script> Zombie_Move_Point_Script_Area_A;
    ObjectHandle Boss_Opening_Pos_OJ;
    ObjectHandle Turret_Point_OJ;

    bool Tutorial_Stage_1_UI_Check = false;
    bool Tutorial_Stage_1_Result_UI_Check = false;
    int Tutorial_Stage_1_UI_Count = 0;

    // ---- Spawning (spawning.cpp, waves.cpp)

    void Zombie_Make_Condition_Check() override;
    void Boss_Roar_Zombie_Count_Init() override;

    std::vector<std::shared_ptr<ZOMBIE_RESPAWN_DATA>> Zombie_Respawn_Data_Area_A;
    int Zombie_ID = 0;  ///< The next on this side.
    int Now_Defence_Wave_Count = 0;
    int MAX_Defence_Wave_Count = 0;
    int MAX_Defence_Zombie_Count = 0;  ///< In the present wave.

    // ---- Clear and loss (rules.cpp)

    /// Whether the shot just fired clears the stage and will be replayed.
    bool LastShot_Clear_Check() const;

    eStageClearConditionType STAGE_CLEAR_TYPE = eStageClearConditionType::SCCT_None;
    int Stage_Clear_Target_Index = 0;  ///< A `ZombieIDX`.
    int Stage_Clear_Kill_Count = 0;
    float Stage_Clear_Limit_Time = 0;  ///< Seconds left.
    int Stage_Clear_Text_Index = 0;
    bool Stage_Clear_UseFirstClearReward = false;
    float GamePlay_Time = 0;
    int Zombie_Kill_Count = 0;  ///< In defense, in the present wave.
    std::map<int, int> Zombie_IDX_Kill_Count;
    GAMEOVER_TYPE GameOver_Type = GAMEOVER_TYPE::PLAYER_DIE;

    // ---- Quests (quests.cpp)

    std::array<int, 3> Quest_Index{};                   ///< The stage's missions; defense has only the first.
    std::array<bool, 3> Quest_Before_Complete_Check{};  ///< Received before this battle.
    int Quest_First_Reward_Index = 0;
    bool Quest_Before_Complete_First_Reward_Check = false;
    bool First_Scenario_Clear_Check = false;  ///< The stage had been cleared before.
    // A main, daily, achievement, trophy-pass, event or step-package quest was completed in this battle.
    bool MainMenu_Quest_1_Clear = false, MainMenu_Quest_2_Clear = false, MainMenu_Quest_3_Clear = false;
    bool MainMenu_Quest_4_Clear = false, MainMenu_Quest_5_Clear = false, MainMenu_Quest_6_Clear = false;

    // ---- Deaths and the last shot (deaths.cpp)

    /// Tells of a bullet's hit, after its damage.
    void Last_Shot_Pos_Init(engine::Handle<ZOMBIE_Script> zombie, ObjectHandle hitPart, Vec3 start, Vec3 hitPoint);
    void Normal_Clear_Check_Init() override { Normal_Clear_Check = true; }

    bool Zombie_Die_Operation_Check = false;  ///< A kill happened in this frame.
    LAST_SHOT_TYPE Last_Shot_Type = LAST_SHOT_TYPE::NONE;

    /// Kills toward the stage's goal and the goal, where the stage is won by a number of kills.
    std::optional<std::pair<int, int>> KillGoalProgress() const;

    // ---- The online match (online/match/*.cpp)

    /// For the reconnect and disconnection panels: the match is lost, and its result follows.
    void LoseByDisconnection(PVP_END_REASON reason = PVP_END_REASON::PLAYED);

    int PVP_PatternGroup = 0;
    int PVP_Map_IDX = 0;
    ENEMY_INIT_DATA Enemy_Init_Data;
    bool PVP_End_Check = false;
    bool PVP_GAME_WIN_Check = false;
    bool PVP_Result_NO_AD_Check = false;  ///< The result offers no advertisement.
    PVP_END_REASON PVP_End_Reason = PVP_END_REASON::PLAYED;

protected:
    void OnCreate() override { First_Awake_Init(); }
    void Update() override;
    void LateUpdate() override;

private:
    static constexpr int LastBossIndex = 3;  ///< The lowest values of `ZombieIDX` are the bosses.

    // director.cpp
    void First_Awake_Init();
    void First_GamePlay_Init();
    engine::Handle<PLAYER_Script> MakePlayer(AREA_TYPE side);
    engine::Handle<ZOMBIE_Script> Zombie_Make_OJ(int id, const std::string& prefabName);
    void StopActors();
    void FreezeCrowd(bool frozen);
    void ShowReticle(bool view);
    void ShowHud(bool view);
    void LeaveBattle(eNaviPositionType destination);

    // states.cpp
    void SCENARIO_GamePlay_Operation();
    void BuildBattle();
    GAMEPLAY_STATE OpeningState() const;
    bool Tutorial_Check() const;
    void BeginTutorial();
    void Tutorial_UI_Panel(int index);
    void Tutorial_UI_Panel_Delegate(int index);
    void Player_Speech_UI_Panel(int eventScene, GAMEPLAY_STATE next);
    GAMEPLAY_STATE AfterOpeningSpeech() const;
    void Boss_Opening_Start();
    void Boss_Opening_Delegate();
    void GetReady();
    void BeginPlay();
    void BeginClear();
    GAMEPLAY_STATE AfterClear() const;
    void BeginMoveToLobby();
    void MoveToLobby();

    // exits.cpp
    bool TakesOrders() const;
    void Pause();
    void SetPaused(bool paused);
    void ShowResult();
    Delegate_Void Experience_Result_UI_Panel();
    Delegate_Void GameOver_UI_Panel();
    void LeaveResult(GAMEOVER_EXIT exit);
    void GoToLobby(eNaviPositionType destination);
    eNaviPositionType StageSelection() const;
    void Option_Delegate(GAMEPLAY_OPTION_EXIT exit);
    void Experience_GiveUp_Delegate(EXPERIENCE_GIVEUP_EXIT exit);
    void GameClear_UI_Panel_Delegate(GAMECLEAR_EXIT exit);
    void Experience_Result_UI_Panel_Delegate(EXPERIENCE_RESULT_EXIT exit);
    void GameOver_UI_Panel_Delegate(GAMEOVER_EXIT exit);
    template <class Exit>
    Delegate_Object ExitTo(void (GAMEPLAY_Script::*handler)(Exit)) {
        return Bound([this, handler](const engine::Argument& exit) { (this->*handler)(exit.To<Exit>()); });
    }

    // stage.cpp
    void Awake_Stage_Data_Init();
    void TakeScenarioStage();
    void First_Event_Scene_Init(const cScenario_Stage& stage);
    void TakeTrialStage();
    void TakeStageRow(const cScenario_Stage& stage);
    void TakeClearRule(int stageClearIdx);
    void Awake_Move_Point_Script_Make();
    void First_Npc_Init();
    void MakeNpc(const cStage_NPC& row);
    void First_Turret_Init();

    // spawning.cpp
    void First_PVE_Zombie_Init();
    bool IsDue(const ZOMBIE_RESPAWN_DATA& row, int index) const;
    void Zombie_Char_Make_Time_Operation();
    void Zombie_Char_Make_Scenario(const std::shared_ptr<ZOMBIE_RESPAWN_DATA>& row);

    // waves.cpp
    void TakeDefenseStage();
    void BeginWave();
    void Defense_Zombie_Make_Operation();
    void RunStream(DEFENSE_ZOMBIE_MAKE_Class& stream);
    void EndWave();

    // rules.cpp
    void GamePlay_Time_Operation();
    bool HasKilled(int zombieIndex, int count) const;
    bool IsKillGoalMet() const;
    bool ProtectsNpcs() const;
    int LivingNpcCount() const;
    void Game_Clear_Operation();
    void Game_Over_Operation();
    void ReportClear();
    void Zombie_ALL_Die_Wait_Operation_Check();
    void GameOver_Init();
    engine::Routine GameOver_Ani_Operation();
    void Zombie_ALL_HP_UI_View_OFF();

    // quests.cpp
    void Quest_Init(bool begin);
    void EnableMissions();
    void NoteMissions();
    void MainMenu_Quest_Clear_Delegate(eQuestCategoryType category);
    int StageIndex() const;

    // deaths.cpp
    void Zombie_Die_Operation();
    void ReleaseDeaths();
    bool WasKilledByBullet() const;
    void BeginReplay();
    void Zombie_LastShot_Destroy();
    void Last_Shot_Ani_Make();
    void Last_Shot_Ani_Delegate();
    void Last_Shot_Operation();

    // online/match/match.cpp
    void TakeArena();
    void PVP_GamePlay_Operation();
    void EnterMatch();
    void First_PVP_Char_Make();
    void JoinFirstTime();
    void WaitForFirstJoin();
    void ShowVersus();
    void WaitForRejoin();
    bool AwaitOpponent();
    bool HasOpponentArrived() const;
    bool MeetOpponent();
    void PVP_Tutorial_UI_Delegate();
    void CloseMatchPanels();
    void LiftCover();
    void BeginMatchPlay();
    void PVP_Result_Use_Data();
    void PVP_Zombie_Make_Operation();
    engine::Routine Zombie_Char_Make_PVP_IEnumerator(PVP_SCENARIO_DATA step, bool bot);
    void Zombie_Char_Make_PVP(const PVP_SCENARIO_DATA& step, bool bot);
    void PVP_RoomInfo_PVP_End_Check_Load();
    void PVP_RoomInfo_Zombie_ID_Load();
    std::string ZombieIdKey() const;

    // online/match/match_end.cpp
    void PVP_Game_Result_Operation();
    void PVP_Game_Win_Init(CONTROLLER winner);
    void PVP_Game_End_Init();
    bool IsEnding() const;
    void PutAwayWeaponsAndHud();
    std::optional<bool> Verdict(bool timeIsUp) const;
    engine::Routine EndSequence();
    engine::Routine ShowVictory();
    engine::Routine ShowDefeat();
    void ShowMatchResult();
    PVP_RESULT_UI_DATA PVP_Win_Lose_Init();
    void PVP_GiveUp_Delegate(PVP_GIVEUP_EXIT exit);

    // online/match/match_watch.cpp
    void PVP_Enemy_DisConnect_Check_Operation();
    void HoldMatch(PVP_GAMEPLAY_STATE state);
    void OnOpponentGone();
    void WaitForOpponent();
    /// The opponent stayed away too long, or left too often.
    void WinByAbsence();
    bool IsOpponentBack() const;
    void OnOpponentBack();
    void OnOwnDrop();

    // From the scene
    engine::Handle<AIM_UI_Script> AR_Type_Script, SG_Type_Script, MG_Type_Script;
    engine::Handle<NetView> Net_View;
    FIELDS(GamePlay_UI_Script, AR_Type_Script, SG_Type_Script, MG_Type_Script, Net_View)
    METHODS(Cheat_Zombie_ALL_Kill)

    // Stage
    float Zombie_Atk_Rate = 1, Zombie_HP_Rate = 1;
    float Boss_Zombie_Atk_Rate = 0, Boss_Zombie_HP_Rate = 0;
    float Npc_HP_Rate = 0;
    engine::Handle<NPC_MOVE_POINT_Script> Npc_Move_Point_Script;
    int Start_Event_Scene_Index = 0;  ///< 0 for no speech.
    int Clear_Event_Scene_Index = 0;

    // Spawning
    engine::OrderedMap<int, Zombie_Char_Make_Class> Zombie_Char_Make_Dictionary;  ///< By spawn row.
    int Boss_Roar_Zombie_Make_Start = 1;
    DEFENSE_ZOMBIE_MAKE_STATE Defense_Zombie_Make_State = DEFENSE_ZOMBIE_MAKE_STATE::WAVE_INIT;
    std::vector<DEFENSE_ZOMBIE_MAKE_Class> Defense_Zombie_Make_Class;

    // Timers and leaving
    float Ready_Ani_Time = 0;
    float Clear_Ani_Time = 0;
    float Tutorial_Stage_4_Time = 0;
    float Scene_Move_Time = 0;
    bool Scene_Move_Check = false;
    eNaviPositionType Move_MainMenu_UI_NaviPositionType = eNaviPositionType::NPT_Lobby;

    // The last shot
    bool Normal_Clear_Check = false;
    engine::Handle<ZOMBIE_Script> Last_Zombie_Script;
    ObjectHandle Last_Shot_Target_OJ;
    Vec3 Last_Shot_Start_Vec, Last_Shot_Target_Vec;
    int LastBulletKillFrame = -1;
    bool Last_Shot_End_Time_Check = false;

    // The match
    PVP_GAMEPLAY_STATE PVP_GamePlay_State_Before = PVP_GAMEPLAY_STATE::PVP_IDLE_INIT;
    int AI_Zombie_ID = 0;
    std::optional<bool> OwnVerdict;  ///< Whether this device has declared itself the winner or the loser.
    float PVP_Wait_Count = 0;
    float PVP_Connect_Wait_Time = 0;  ///< Spent waiting for both players, since this device came into the match.
    engine::Handle<PVP_BATTLE_START_UI_Script> PVP_Battle_Start_UI_Script;
    engine::Handle<PVP_GIVEUP_UI_Script> PVP_Giveup_Script;
    engine::Handle<PVP_WAITING_UI_Script> PVP_Waiting_UI_Script;
};
