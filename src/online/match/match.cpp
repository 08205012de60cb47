/*
 * Takes an online battle from its loaded arena through joining to play, and releases the zombies
 * while it runs. TakeArena has to come first: it settles the side, the id ranges and the scenario
 * steps that the rest reads. After that PVP_GamePlay_Operation handles one state per call. A first
 * join passes through the wait, perhaps the tutorial, and the versus banner, while a rejoin goes
 * from its wait almost straight to BeginMatchPlay, where both paths meet. The id counter and the
 * end flag are also kept in the room, so a device that returns can carry on from them.
 */
#include "battle/battle_hud.h"
#include "battle/bot/bot.h"
#include "battle/director/director.h"
#include "battle/link.h"
#include "battle/player/player.h"
#include "battle/weapons/aim_ui.h"
#include "data/enums/items.h"
#include "data/game_const.h"
#include "data/tables/pvp.h"
#include "data/tables/zombie.h"
#include "enemies/pvp_move_points.h"
#include "enemies/zombie/zombie.h"
#include "engine/scene/template.h"
#include "foundation/debug.h"
#include "foundation/sound_manager.h"
#include "game/covers.h"
#include "game/economy.h"
#include "game/play_state.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "game/tutorials.h"
#include "net/battle_mode.h"
#include "net/match_link.h"
#include "net/net_view.h"
#include "net/timers.h"
#include "online/match_panels.h"

namespace {

using enum PVP_GAMEPLAY_STATE;

// Splits the zombie ids between the sides: A counts up from 0 and B from 100000, so both can make
// zombies without asking each other for a free id. Dividing an id by this number gives its side, 0
// or 1.
constexpr int FirstIdOfSideB = 100000;
constexpr int OnlineTutorial = 1000;
constexpr float VersusSeconds = 2;
constexpr float CoverFadeSeconds = 0.3f;

// Copies a table row into a step. With swapped set, the two areas trade their points, so a row
// that starts A at 3 and B at 7 gives a step that starts A at 7 and B at 3.
PVP_SCENARIO_DATA StepOf(const cPatternGroup& row, bool swapped) {
    PVP_SCENARIO_DATA step{
        .Pvp_Scenario_Order = row.PvpScenarioOder,
        .ZombieIDX = row.ZombieIDX,
        .Zombie_Total_Kill_Count = row.ZombieSpawnTotalKillCount,
        .Respawn_Make_Type = row.RespawnActionType,
        .StartPointIDX_Area_A = row.AZombieStartPointIDX,
        .StartPointIDX_Area_B = row.BZombieStartPointIDX,
        .Respawn_Delay_Time = row.RespawnDelayTime,
        .PongPointIDX_Area_A = row.APingPongPointIDX,
        .PongPointIDX_Next_Area_A = row.APingPongPointNextIDX,
        .PongPointIDX_Area_B = row.BPingPongPointIDX,
        .PongPointIDX_Next_Area_B = row.BPingPongPointNextIDX,
        .Is_PingPong = row.IsPingPong,
        .Kill_Point = static_cast<float>(row.KillPoint),
        .HeadShot_Kill_Point = static_cast<float>(row.HeadShotKillPoint),
        .Warning_Alarm = row.WarningAlarm,
    };
    // All three pairs must be swapped together, or a zombie would start in one area and walk
    // between the points of the other.
    if (swapped) {
        std::swap(step.StartPointIDX_Area_A, step.StartPointIDX_Area_B);
        std::swap(step.PongPointIDX_Area_A, step.PongPointIDX_Area_B);
        std::swap(step.PongPointIDX_Next_Area_A, step.PongPointIDX_Next_Area_B);
    }
    return step;
}

}  // namespace

// The order matters here. PVP_AI_Check comes before the two room loads, which do nothing against
// the bot, and Zombie_ID must hold the first id of its side before the stored counter is compared
// with it.
void GAMEPLAY_Script::TakeArena() {
    const cPlayState& play = PlayState();
    MATCHLINK_Script& link = MATCHLINK_Script::i();
    PVP_AI_Check = play.isPlayWithAI;
    PVP_AI_Script::i().AI_Data_Init();
    Player_Area_Type = link.Area_Type_Return(CONTROLLER::CONTROL_MY);
    Friend_Match_Check = Saving().GameData.isFriendMatch;
    Zombie_ID = Player_Area_Type == AREA_TYPE::AREA_B ? FirstIdOfSideB : 0;
    AI_Zombie_ID = FirstIdOfSideB;
    PVP_RoomInfo_PVP_End_Check_Load();
    PVP_RoomInfo_Zombie_ID_Load();
    // The other device writes the winner before it says that the match has ended. Without the room's word, its say
    // is only a claim, and the match plays on.
    Net_View->On<>("PVP_Game_End_Init", [this] {
        if (CurrentRoom::Get<std::string>("Game_Win_ID")) PVP_Game_End_Init();
    });

    PVP_PatternGroup = PVP_AI_Check ? play.curPvpPatternGroup : link.PvpPatternGroup_Value();
    PVP_Map_IDX = PVP_AI_Check ? play.curPvpMapIDX : link.PvpMapIDX_Value();
    // Against a person this stays false, because each device would roll its own number and the two
    // would then disagree about which area is which.
    PVP_AI_Pos_Change_Check = PVP_AI_Check && engine::Random().Range(0, 100) < 50;
    const std::string points = engine::Format("10_PVP_Move_Point_Prefab/PVP_Move_Point_Pattern_{0}", PVP_Map_IDX);
    PVP_Move_Point_Script = engine::Instantiate(points, Vec3(), engine::Quat())->Get<PVP_MOVE_POINT_Script>();
    PVP_Move_Point_Script->Init();
    for (const cPatternGroup* row : PVPTable().PatternGroup.All(PVP_PatternGroup)) {
        PVP_Scenario_Data.push_back(StepOf(*row, PVP_AI_Pos_Change_Check));
    }
}

std::string GAMEPLAY_Script::ZombieIdKey() const {
    return std::string(engine::EnumName(Player_Area_Type)) + "Zombie_ID";
}

// The flag is only ever raised here: a missing or false value in the room cannot clear an end that
// this device already knows of.
void GAMEPLAY_Script::PVP_RoomInfo_PVP_End_Check_Load() {
    if (!PVP_AI_Check) PVP_End_Check |= CurrentRoom::Get<bool>("PVP_End_Check").value_or(false);
}

void GAMEPLAY_Script::PVP_RoomInfo_Zombie_ID_Load() {
    if (PVP_AI_Check) return;
    const int stored = CurrentRoom::Get<int>(ZombieIdKey()).value_or(Zombie_ID);
    // Takes the stored counter only if it is ahead and belongs to the same side. With Zombie_ID at
    // 5, a stored 12 is taken, 3 is ignored because ids 3 and 4 would be given out twice, and
    // 100003 is ignored because it divides to 1, not 0.
    if (stored > Zombie_ID && stored / FirstIdOfSideB == Zombie_ID / FirstIdOfSideB) Zombie_ID = stored;
}

// States that do their work once set the next state before or during that work, so the next call
// does not repeat it. The waiting states come back here until their condition holds.
void GAMEPLAY_Script::PVP_GamePlay_Operation() {
    switch (PVP_GamePlay_State) {
        case PVP_IDLE_INIT: return EnterMatch();
        case PVP_FIRST_JOIN_INIT: return JoinFirstTime();
        case PVP_FIRST_JOIN_WAIT: return WaitForFirstJoin();
        case PVP_TUTORIAL_INIT:
            PVP_GamePlay_State = PVP_TUTORIAL;
            return Link_Script::i().OpenPanel<PVP_TUTORIAL_UI_Script>("PVP_TUTORIAL").UI_Init(Bound([this] {
                PVP_Tutorial_UI_Delegate();
            }));
        case PVP_TUTORIAL: return Zombie_ALL_Operation_Check(false);
        case PVP_FIRST_JOIN_READY: return ShowVersus();
        case PVP_REJOIN_INIT:
            PVP_GamePlay_State = PVP_REJOIN_WAIT;
            return MATCHLINK_Script::i().Scene_In_Check(Saving().GameData.UserId, true);
        case PVP_REJOIN_WAIT: return WaitForRejoin();
        case PVP_REJOIN_READY: return BeginMatchPlay();
        case PVP_GAME_PLAY: return PVP_Zombie_Make_Operation();
        // The room is left before the result is shown. The verdict has been settled by then, and
        // the result panel follows on the next call.
        case PVP_GAME_END_WAIT: PVP_GamePlay_State = PVP_GAME_RESULT_INIT; return MATCHLINK_Script::i().Disconnect();
        case PVP_GAME_RESULT_INIT: return ShowMatchResult();
        case PVP_MAINMENU_MOVE_INIT:
            PVP_GamePlay_State = PVP_MAINMENU_MOVE;
            LeaveBattle(eNaviPositionType::NPT_PVP);
            return Link_Script::Scene_Move("MainMenu_Scene");
        default: return;  // The end sequence, the connection watch or a panel moves these on.
    }
}

// ---- Joining

void GAMEPLAY_Script::EnterMatch() {
    Quest_Init(true);
    ShowHud(false);
    for (const auto& reticle : {AR_Type_Script, SG_Type_Script, MG_Type_Script}) reticle->Aim_View_Check(false);
    PVP_Result_Use_Data();
    PVP_Connect_Wait_Time = 0;
    // Only the link knows whether this device was in the match before. The answer decides whether
    // JoinFirstTime, with its ticket and its new player, runs at all.
    const bool returning = MATCHLINK_Script::i().Rejoin_State_Return() == REJOIN_STATE::REJOIN;
    PVP_GamePlay_State = returning ? PVP_REJOIN_INIT : PVP_FIRST_JOIN_INIT;
}

// Against the bot both players are made here. Against a person each device makes its own, and the
// link makes the twin on the other device.
void GAMEPLAY_Script::First_PVP_Char_Make() {
    if (PVP_AI_Check) {
        MakePlayer(AREA_TYPE::AREA_A);
        MakePlayer(AREA_TYPE::AREA_B);
    } else {
        MATCHLINK_Script::i().Instantiate("3_Player_Prefab/PLAYER", {engine::ToInt(Player_Area_Type)});
    }
}

// What belongs to a first entry happens here and not on a rejoin, so coming back costs no second
// ticket and is not counted as another play.
void GAMEPLAY_Script::JoinFirstTime() {
    PVP_GamePlay_State = PVP_FIRST_JOIN_WAIT;
    First_PVP_Char_Make();
    Reports().UAT_PlayCount();
    Economy().UseItem(eItemType::IT_PvpPlay_Ticket, 1);
    MATCHLINK_Script::i().Scene_In_Check(Saving().GameData.UserId, true);
    Link_Script::Analytics_Send_Mgs(ANALYTICS_SEND_TYPE::KD_PVP_Play_Start_Count);
    Link_Script::Analytics_Send_Mgs(ANALYTICS_SEND_TYPE::KD_PVP_Trophy_Score);
}

/// Both players are there and both scenes are running.
bool GAMEPLAY_Script::HasOpponentArrived() const {
    return Player_A_Script && Player_B_Script && MATCHLINK_Script::i().InGame_Scene_Start();
}

/// Sets the battle up once the opponent has arrived.
bool GAMEPLAY_Script::MeetOpponent() {
    if (!HasOpponentArrived()) return false;
    First_GamePlay_Init();
    // The HUD stays hidden after the setup, since a tutorial or the versus banner may still
    // follow. BeginMatchPlay shows it.
    ShowHud(false);
    PVP_Result_Use_Data();
    LiftCover();
    return true;
}

void GAMEPLAY_Script::LiftCover() {
    Covers().SetBlind(false, CoverFadeSeconds);
    Covers().SetBlock(false);
}

/// Until his profile has come, the one from before stays.
void GAMEPLAY_Script::PVP_Result_Use_Data() {
    ENEMY_INIT_DATA profile = OpponentProfile();
    if (PVP_AI_Check || profile.Char_Power > 0) Enemy_Init_Data = std::move(profile);
}

/// Whether the battle is set up. A match that has ended waits for nobody, and an opponent who stays in the room but
/// never comes into the match, as a game that hangs would, is lost after a while like one who has left it.
bool GAMEPLAY_Script::AwaitOpponent() {
    PVP_RoomInfo_PVP_End_Check_Load();
    if (PVP_End_Check) {
        // The reason has to be set before the end begins, because the end sequence reads it to
        // choose between a scene in the arena and an immediate result.
        PVP_End_Reason = PVP_END_REASON::OVER_WHILE_AWAY;
        PVP_Result_NO_AD_Check = true;
        PutAwayWeaponsAndHud();
        PVP_Game_End_Init();
        return false;
    }
    if (MeetOpponent()) return true;
    PVP_Connect_Wait_Time += engine::Time::Delta();
    if (PVP_Connect_Wait_Time < GameConst::PVP_MAX_CONNECT_WAIT_TIME_SEC) return false;
    // Starting again from 0 gives a full wait if the match comes back to this state after the
    // hold.
    PVP_Connect_Wait_Time = 0;
    PVP_Result_Use_Data();
    OnOpponentGone();
    return false;
}

void GAMEPLAY_Script::WaitForFirstJoin() {
    // Repeated on each call, because zombies released below appear after their own delays and may
    // arrive while the match still waits.
    Zombie_ALL_Operation_Check(false);
    if (!AwaitOpponent()) return;
    PVP_Zombie_Make_Operation();
    GameTutorials& tutorials = Tutorials();
    const bool teaches = !Friend_Match_Check && !tutorials.GetInGameTutoState(OnlineTutorial);
    // Marked as seen before the panel opens, so a match that breaks off during the tutorial does
    // not show it again.
    if (teaches) tutorials.SetInGameTutoState(OnlineTutorial);
    PVP_GamePlay_State = teaches ? PVP_TUTORIAL_INIT : PVP_FIRST_JOIN_READY;
}

/// The panel may be closed while the match waits for the opponent, or after it has ended.
void GAMEPLAY_Script::PVP_Tutorial_UI_Delegate() {
    // During a hold the tutorial state sits in PVP_GamePlay_State_Before, and OnOpponentBack would
    // bring it back with no panel left to end it. Any other state is left as it is.
    for (PVP_GAMEPLAY_STATE* state : {&PVP_GamePlay_State, &PVP_GamePlay_State_Before}) {
        if (*state == PVP_TUTORIAL) *state = PVP_FIRST_JOIN_READY;
    }
}

void GAMEPLAY_Script::ShowVersus() {
    Zombie_ALL_Operation_Check(false);
    // A timer of 0 marks the first call, which opens the banner. A hold in between keeps the time
    // reached, so the banner is not opened twice and the rest of the 2 seconds runs on afterwards.
    if (Ready_Ani_Time == 0) {
        PVP_Battle_Start_UI_Script = Link_Script::i().OpenPanel<PVP_BATTLE_START_UI_Script>("PVP_BATTLE_START");
        PVP_Battle_Start_UI_Script->UI_Init({OwnOnlineProfile(), Enemy_Init_Data});
        SoundManager::i().Sound_Play_UI_SE("PVP_VS");
    }
    if (Elapsed(Ready_Ani_Time, VersusSeconds)) BeginMatchPlay();
}

/// The zombies of both sides restore themselves from the room.
void GAMEPLAY_Script::WaitForRejoin() {
    // Read again on each call until the battle is set up, so that the first zombie made after the
    // return gets an id past those used before.
    PVP_RoomInfo_Zombie_ID_Load();
    if (AwaitOpponent()) PVP_GamePlay_State = PVP_REJOIN_READY;
}

void GAMEPLAY_Script::BeginMatchPlay() {
    PVP_GamePlay_State = PVP_GAME_PLAY;
    CloseMatchPanels();
    ShowHud(true);
    ShowReticle(true);
    Player_Operation_Check(true);
    Turret_Operation_Check(true);
    Zombie_ALL_Operation_Check(true);
    PVP_AI_Script::i().Operation_Check_Init(true);
    SoundManager::i().Sound_Play_UI_BGM("BGM_InGame");
}

// Each handle is cleared before its panel is destroyed, so a second call finds nothing to close.
// Clearing PVP_Giveup_Script also lets the give-up button work again.
void GAMEPLAY_Script::CloseMatchPanels() {
    if (const auto banner = std::exchange(PVP_Battle_Start_UI_Script, nullptr)) banner->Destroy_OJ();
    if (const auto question = std::exchange(PVP_Giveup_Script, nullptr)) question->Destroy_OJ_2();
    if (const auto countdown = std::exchange(PVP_Waiting_UI_Script, nullptr)) countdown->Destroy_OJ();
}

// ---- Zombies

/// Each device releases the zombies of its own side; against the bot, of both.
void GAMEPLAY_Script::PVP_Zombie_Make_Operation() {
    if (!Player_Script || !PVP_Enemy_Script) return;
    // The kills of both players count together: with 6 and 4, a step that asks for 10 is due on
    // both sides.
    const int kills = Player_Script->PVP_Total_Kill_Count + PVP_Enemy_Script->PVP_Total_Kill_Count;
    const auto release = [&](PLAYER_Script& player, const PVP_SCENARIO_DATA& step) {
        if (step.Pvp_Scenario_Order != player.PVP_Zombie_Make_Scenario_Order || step.Zombie_Total_Kill_Count > kills)
            return;
        Run(Zombie_Char_Make_PVP_IEnumerator(step, player.IsBot()));
        // Moving on at once keeps the step from being released again on the next call, while its
        // delay still runs. It also lets later rows follow in the same pass: for a player at order
        // 1 with no kills yet, orders 1 and 2 that ask for 0 both go, and an order 3 that asks for
        // 5 waits.
        ++player.PVP_Zombie_Make_Scenario_Order;
        player.PVP_Area_Same_Data_Save(PVP_SEND_DATA_TYPE::MAKE_SCENARIO_ORDER);
    };
    for (const PVP_SCENARIO_DATA& step : PVP_Scenario_Data) {
        release(*Player_Script, step);
        if (PVP_AI_Check) release(*PVP_Enemy_Script, step);
    }
}

// The step is taken by value because the routine goes on after its caller has returned.
engine::Routine GAMEPLAY_Script::Zombie_Char_Make_PVP_IEnumerator(PVP_SCENARIO_DATA step, bool bot) {
    co_await engine::Seconds(step.Respawn_Delay_Time);
    // Checked after the delay, since the match may have ended or the room may have been left in
    // the meantime.
    if (!PVP_End_Check && (PVP_AI_Check || CurrentRoom::PlayerCount() > 0)) Zombie_Char_Make_PVP(step, bot);
}

void GAMEPLAY_Script::Zombie_Char_Make_PVP(const PVP_SCENARIO_DATA& step, bool bot) {
    const cZombie_Attribute* attribute = ZombieTable().Zombie_Attribute.Find(step.ZombieIDX);
    if (!attribute)
        return Debug::LogErrorFormat("데이터에 없는 좀비 인덱스가 들어 왔다 ZombieIDX : {0}", step.ZombieIDX);

    const int id = bot ? AI_Zombie_ID++ : Zombie_ID++;
    const AREA_TYPE side = bot ? AREA_TYPE::AREA_B : Player_Area_Type;
    // Both ways of making a zombie hand over these values, so their order is a contract with the
    // code that reads them: id, side, index, scenario order.
    const rooms::Values data = {id, engine::ToInt(side), step.ZombieIDX, step.Pvp_Scenario_Order};
    if (PVP_AI_Check) {
        Zombie_Make_OJ(id, attribute->PrefabName)->OnNetworkInstantiate_AI(data);
    } else {
        MATCHLINK_Script::i().Instantiate("4_Zombie_Prefab/Zombie_" + attribute->PrefabName, data);
        // Stores the next free id, not the one just used: after zombie 7 the room holds 8, and a
        // returning device continues with 8.
        CurrentRoom::SetProperties({{ZombieIdKey(), Zombie_ID}});
    }
    // The order's first row speaks for all of its rows.
    const auto found = std::ranges::find(PVP_Scenario_Data, step.Pvp_Scenario_Order, &PVP_SCENARIO_DATA::Pvp_Scenario_Order);
    const PVP_SCENARIO_DATA& first = found == PVP_Scenario_Data.end() ? step : *found;
    GamePlay_UI_Script->PVP_Warning_UI_View(first.Zombie_Total_Kill_Count, first.Warning_Alarm);
}
