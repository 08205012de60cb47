#pragma once

#include <chrono>

/// The tuning numbers that live in code rather than in a sheet.
namespace nDataTables::GameConst {

// ---- Energy, tickets and growth

inline constexpr int ENERGY_RECOVERSEC = 720;  ///< Seconds for one point of energy.
inline constexpr int SWEEP_NEEDENERGY = 5;
inline constexpr int BASE_PVP_TICKET_MAX = 3;         ///< The daily reset tops online tickets up to this.
inline constexpr int CHARACTER_EXP_ITEM_VALUE = 500;  ///< Experience in one training manual.
inline constexpr int RECOMMENDPACKAGE_COOLTIMESEC = 900;
inline constexpr int StageQuestRef = 10000;  ///< A stage's missions are numbered from stage times this.
inline constexpr int ResetTime = 9;          ///< Local hour of the daily reset.
/// The local instant that stands for "never" in a saved game.
inline constexpr std::chrono::local_days StandardTime{std::chrono::year{2021} / 1 / 1};

// ---- What opens at which scenario stage

inline constexpr int ACTIVESKILL_UNLOCK_STAGE_INDEX = 4;  ///< Skill and heal kit.
inline constexpr int DRAW_OPENSTAGEIDX = 5;
inline constexpr int BATTLEMODE_OPENSTAGEIDX = 10;
inline constexpr int SWEEPGUIDETUTORIAL_OPENSTAGEIDX = 12;
inline constexpr int SWEEPREDDOT_OPENSTAGE = 12;
inline constexpr int REVIEW_POPUP_STAGE = 13;  ///< The review is asked for on the stage after this one.
inline constexpr int DRAWGUIDETUTORIAL_OPENSTAGEIDX = 16;
inline constexpr int DEFENSEMODE_OPENSTAGE_IDX = 20;

// ---- Grenades, heal kits and explosions

inline constexpr float Grenade_CoolTimeSec = 30;
inline constexpr float Grenade_AddDmgRate = 0.1f;  ///< Share of the player's full hit points added to the damage.
inline constexpr float GRENADE_EXPLOSIONAREA = 3;  ///< Radius in metres.
inline constexpr float HealKit_CoolTimeSec = 30;
inline constexpr float HealKit_RecoverRate = 0.3f;     ///< Share of full hit points.
inline constexpr float GasCylinder_ExplosionArea = 3;  ///< Radius in metres.
inline constexpr float GasCylinder_AddDmgRate = 0.1f;  ///< Share of the player's full hit points added to the damage.
inline constexpr float BOMB_AREA_TARGETPLAYER_RATE = 1.5f;  ///< A bomber's blast reaches the player this much further.

// ---- The player in battle

inline constexpr int Player_Angle_Up_Down = 0;
inline constexpr int Player_Angle_Left_Right = -30;
inline constexpr float PLAYER_LOWHPEFFECT_RATE = 0.15f;
inline constexpr float ComboKill_TimeSec = 3.5f;  ///< The next kill must come within this to extend a combo.
inline constexpr float SOUND_PLAYER_MOVE1_CYCLE_SEC = 1.05f;
inline constexpr float SOUND_PLAYER_MOVE2_CYCLE_SEC = 0.8f;
inline constexpr float SOUND_PLAYER_MOVE3_CYCLE_SEC = 0.5f;
inline constexpr float SOUND_PLAYER_LOWHP_CYCLE_SEC = 0.9f;
inline constexpr float PLAYERMOVE_SPD_SECTION_1 = 4;  ///< Speeds at which the footstep sound changes.
inline constexpr float PLAYERMOVE_SPD_SECTION_2 = 6;
inline constexpr float LASTSHOT_RANGE_SECTION_2 = 5;  ///< Metres from which the last shot gets its second film.
inline constexpr float LASTSHOT_RANGE_SECTION_3 = 10;

// ---- Zombies

inline constexpr float HEIGHT_DIRECT_FALL = 15;
inline constexpr float ZOMBIEHP_DISPLAYDISTANCE = 5;
inline constexpr int BOSS_SUMMONCOUNT = 2;  ///< Zombies called by one roar.
inline constexpr float PVP_ZOMBIE_MOVE_SPEED_INCREASE = 1.1f;
inline constexpr float DEFENSE_ZOMBIE_MOVESPEED = 2;
inline constexpr float DEFENSE_ZOMBIE_MOVEANISPEED = 1.5f;
inline constexpr float DEFENSE_ZOMBIE_BEHITANI = 0.5f;  ///< Factor on the pause after a flinch.

// ---- Messages on screen

inline constexpr float StageQuest_DisplayTimeSec = 2.5f;
inline constexpr float ComboKill_DisplayTimeSec = 3.5f;
inline constexpr float StageClearMsg_DisplayTimeSec = 5;
inline constexpr float SCENARIO_REMAINTIMEEFFECT_SEC = 10;  ///< The clock turns urgent with this much left.
inline constexpr int MAX_TIP_STRINGKEY = 10;                ///< Tips are the keys from 0 to this, inclusive.

// ---- Online battles

inline constexpr float MAX_MATCHING_WAITTIME_SEC = 30;
inline constexpr int MAX_PAUSE_WAIT_TIME_SEC = 10;        ///< How long a paused or dropped opponent is waited for.
inline constexpr int PVP_STANDBY_STATE_NUMBER = 3;        ///< Drop-outs that forfeit the match.
inline constexpr int PVP_MAX_CONNECT_WAIT_TIME_SEC = 12;  ///< How long a match waits for its players before it begins.
inline constexpr int PVP_KILL_POINT_MAXIMUM_HOLDING = 2800;
inline constexpr float ENERMY_LOWHPEFFECT_RATE = 0.15f;

// ---- Bots

inline constexpr int PVP_FIRST_AI_MATCH_COUNT = 3;  ///< A newcomer's first matches are against the beginner's bot.
inline constexpr int FIRST_BOT_IDX = 1;
inline constexpr int FIRST_BOT_DIFFICULTYTYPE_ENUM = 1;
inline constexpr float PVP_AI_AR_POINT_RATE = 0.8f;  ///< Share of the magazine fired before it thinks of reloading.
inline constexpr float PVP_AI_SG_POINT_RATE = 0.8f;
inline constexpr float PVP_AI_MG_POINT_RATE = 0.8f;
inline constexpr float PVP_AI_RELOADCHANCE_PER = 0.2f;
inline constexpr float PVP_AI_RAMAINHP_RATE = 0.5f;  ///< It heals at or below this share of its hit points.
inline constexpr float OVERPOWER_PVPLOBBYBOT_RATE =
    0.1f;  ///< Width of the window at the lobby's edge, for a player beyond it.
inline constexpr float UNDERPOWER_PVPLOBBYBOT_RATE = 0.1f;
inline constexpr float OVERTROPHY_PVPLOBBYBOT_RATE = 0.1f;
inline constexpr float UNDERTROPHY_PVPLOBBYBOT_RATE = 0.1f;

// ---- Attack that each level of an owned weapon adds to its whole group

inline constexpr float RARITY_D_ATKBUFF_PER = 0.006f;
inline constexpr float RARITY_C_ATKBUFF_PER = 0.007f;
inline constexpr float RARITY_B_ATKBUFF_PER = 0.008f;
inline constexpr float RARITY_A_ATKBUFF_PER = 0.009f;
inline constexpr float RARITY_S_ATKBUFF_PER = 0.01f;
inline constexpr float RARITY_SS_ATKBUFF_PER = 0.011f;

// ---- Where the gauges of the weapon screens are full

inline constexpr float MAX_ATK_PVE = 5252;
inline constexpr float MAX_ATK_PVP = 682;
inline constexpr float MAX_FR = 800;
inline constexpr float MAX_CLIPSIZE = 100;
inline constexpr float MAX_INCREASEAIM = 200;
inline constexpr float MAX_RELOAD = 3.5f;
inline constexpr float MAX_CRIDMG = 150;

// ---- Messages to the lobby's screens

inline constexpr const char* OnChangeLanguage = "OnChangeLanguage";
inline constexpr const char* OnChangeItem = "OnChangeItem";
inline constexpr const char* OnChangeQuest = "OnChangeQuest";
inline constexpr const char* OnInitDailyQuest = "OnInitDailyQuest";
inline constexpr const char* OnChangeAttendance = "OnChangeAttendance";
inline constexpr const char* OnChangePlayerName = "OnChangePlayerName";
inline constexpr const char* OnChangeAreaReward = "OnChangeAreaReward";
inline constexpr const char* OnChangeCashPrice = "OnChangeCashPrice";

// ---- Paths and keys

inline constexpr const char* UIPath = "7_UI_Img_Prefab";
inline constexpr const char* GameVersion = "GameVersion";  ///< Key in the remote configuration.
/// Leaderboard addresses: {0} is the request path, {1} the service's base address, {2} its application key.
inline constexpr const char* RankingURL = "{1}/leaderboard/v2.0/appkeys/{2}/factors/1/{0}";
inline constexpr const char* RankingTestURL = "{1}/leaderboard/v2.0/appkeys/{2}/factors/100/{0}";

}  // namespace nDataTables::GameConst

// Read as GameConst::..., like the enums of the static data.
using namespace nDataTables;
