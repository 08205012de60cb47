/*
 * Composes the computer's side of an online battle from the tables, to suit the player's trophies,
 * power and win streak. AI_Data_Init works in a fixed order, because each choice feeds the next:
 * the bot decides the difficulty, the difficulty decides the trophies and the aim, and the
 * trophies decide the tier. Other code reads the result through Current, which finds it by the
 * pointer and the holder that were given to Use.
 */
#include "net/bot_profile.h"
#include "data/enums/quests.h"
#include "game/play_state.h"
#include "game/reports.h"
#include "game/save/saving.h"
#include "game/tutorials.h"

#include "data/game_const.h"
#include "data/tables/pvp.h"
#include "engine/scene/time.h"
#include "game/save/game_data.h"
#include "net/enemy_init_data.h"

namespace {

/// The in-game tutorial mark that says a player has met a bot.
constexpr int FirstBotMark = 1001;

// The fraction is cut off, not rounded: 150 at 0.85 gives 127.
int Scaled(int value, float factor) {
    return static_cast<int>(factor * static_cast<float>(value));
}

/// The part of `wanted` that lies within the lobby's range, or else a sliver at the lobby's nearer end.
Span WithinLobby(Span wanted, Span lobby, float underRate, float overRate) {
    if (lobby.Holds(wanted.Min) && lobby.Holds(wanted.Max)) return wanted;
    // In a lobby of 1000 to 2000, a wish for 900 to 1100 is cut to 1000 to 1100, and one for 1900
    // to 2100 to 1900 to 2000.
    if (wanted.Holds(lobby.Min)) return {lobby.Min, wanted.Max};
    if (wanted.Holds(lobby.Max)) return {wanted.Min, lobby.Max};
    // Here the two ranges lie apart. With the same lobby and both rates at 0.25, a wish for 500 to
    // 800 becomes 1000 to 1250, and one for 2500 to 3000 becomes 1500 to 2000.
    if (wanted.Max <= lobby.Min) return {lobby.Min, Scaled(lobby.Min, 1 + underRate)};
    return {Scaled(lobby.Max, 1 - overRate), lobby.Max};
}

int PickBot(const cPvpLobby& lobby, const cBotPowerRange& streak) {
    const int power = OwnOnlineProfile().Char_Power;
    // The bounds are percentages of the player's own power, so 100 means an equal bot.
    const Span wanted{Scaled(power, streak.BotPowerRangeMinPer / 100), Scaled(power, streak.BotPowerRangeMaxPer / 100)};
    const Span range = WithinLobby(wanted, {lobby.BotTotalPowerMin, lobby.BotTotalPowerMAX},
                                   GameConst::UNDERPOWER_PVPLOBBYBOT_RATE, GameConst::OVERPOWER_PVPLOBBYBOT_RATE);

    const auto& bots = PVPTable().BotDataList;
    const auto fitting = bots.AllIf([&](const cBotDataList& bot) { return range.Holds(bot.BotTotalPower); });
    if (!fitting.empty()) return fitting[engine::Random().Range(0, static_cast<int>(fitting.size()))]->BotIdx;
    // No bot fits the range, so one at least as strong as the player is taken, or the last row if
    // there is none. The table must not be empty.
    const cBotDataList* stronger = bots.FindIf([&](const cBotDataList& bot) { return bot.BotTotalPower >= power; });
    return (stronger ? *stronger : bots.back()).BotIdx;
}

/// Also notes that he has now met a bot.
bool IsNewcomer() {
    GameTutorials& tutorials = Tutorials();
    // The first meeting counts as a newcomer's whatever the play count is. Later calls go by the
    // count alone, so a second call for the same match could give another answer.
    if (tutorials.GetInGameTutoState(FirstBotMark)) {
        return Reports().GetRecordData(eRecordDataType::RDT_Battle_PlayCount) < GameConst::PVP_FIRST_AI_MATCH_COUNT;
    }
    tutorials.SetInGameTutoState(FirstBotMark);
    return true;
}

int PickTrophies(int playerTrophies, const cPvpLobby& lobby, eBotDifficultyType difficulty) {
    const cBotTrophyDatas& offsets = PVPTable().BotTrophyDatas.Get(difficulty);
    const Span wanted{playerTrophies + offsets.TrophyRangeMinValue, playerTrophies + offsets.TrophyRangeMaxValue};
    const Span range = WithinLobby(wanted, lobby.Range(), GameConst::UNDERTROPHY_PVPLOBBYBOT_RATE,
                                   GameConst::OVERTROPHY_PVPLOBBYBOT_RATE);
    // Offsets below zero can carry a player with few trophies under 0, and the bot must not show a
    // negative number.
    return std::max(0, engine::Random().Range(range.Min, range.Max));
}

}  // namespace

void BotProfile::AI_Data_Init() {
    if (!PlayState().isPlayWithAI) return;
    const cGameData& saved = Saving().GameData;
    const cPVPTable& tables = PVPTable();

    const cBot_Display& display =
        tables.Bot_Display.GetOrLast(engine::Random().Range(1, static_cast<int>(tables.Bot_Display.size())));
    NickName = display.BotNickname;
    CHAR_COUNTRY = display.NationalFlagImage;

    const cPvpLobby& lobby = tables.PvpLobby.GetInRangeOrLast(saved.PVPTrophy);
    const cBotPowerRange& streak =
        tables.BotPowerRange.GetInRangeOrLast(Reports().GetRecordData(eRecordDataType::RDT_Battle_WinStreakCount));
    Bot_Index = IsNewcomer() ? GameConst::FIRST_BOT_IDX : PickBot(lobby, streak);
    // The difficulty follows the index and not the newcomer test, so the first bot keeps its own
    // difficulty even when PickBot happens to draw it.
    Bot_Difficulty_Type = Bot_Index == GameConst::FIRST_BOT_IDX
                              ? static_cast<eBotDifficultyType>(GameConst::FIRST_BOT_DIFFICULTYTYPE_ENUM)
                              : streak.BotDifficultyType;

    Char_TROPHY = PickTrophies(saved.PVPTrophy, lobby, Bot_Difficulty_Type);
    // The tier comes from the trophies just drawn, not from the player's, so that the two agree on
    // screen.
    CHAR_TIER = tables.TierDatas.GetInRangeOrLast(Char_TROPHY).BattleModeTierType;
    TakeLoadout();

    const cBotAimMoveSppeed& aim = tables.BotAimMoveSppeed.GetOrLast(Bot_Difficulty_Type);
    Atk_Wait_Time_MAX = aim.WaitTime;
    Aim_Move_Speed = aim.AIM_MOVE;
}

void BotProfile::TakeLoadout() {
    // Bot_Index must be set by now, since it alone selects the row.
    const cBotDataList& bot = PVPTable().BotDataList.Get(Bot_Index);
    CHAR_POWER = bot.BotTotalPower;
    CHAR_MAIN_WEAPOIN_GROUP = bot.MainWeaponGroupType;
    // The two ties are matched by position. Level and grade are both plain numbers, so the
    // compiler would not notice if they were swapped on one side.
    std::tie(CHAR_TYPE, CHAR_LEVEL, CHAR_GRADE) = std::tie(bot.CharacterType, bot.ChracterLv, bot.ChracterGrade);
    std::tie(AR_Weapon_Type, AR_Weapon_Level, AR_Weapon_Grade, WeaponGroup_Total_Buff_AR) =
        std::tie(bot.WeaponSlot1, bot.WeaponSlot1Lv, bot.WeaponSlot1Grade, bot.AR_Atk_Per);
    std::tie(SG_Weapon_Type, SG_Weapon_Level, SG_Weapon_Grade, WeaponGroup_Total_Buff_SG) =
        std::tie(bot.WeaponSlot2, bot.WeaponSlot2Lv, bot.WeaponSlot2Grade, bot.SG_Atk_Per);
    std::tie(MG_Weapon_Type, MG_Weapon_Level, MG_Weapon_Grade, WeaponGroup_Total_Buff_MG) =
        std::tie(bot.WeaponSlot3, bot.WeaponSlot3Lv, bot.WeaponSlot3Grade, bot.MG_Atk_Per);
    Recovery_Item_Count = bot.HealKit_Item;
    Grenade_Item_Count = bot.Grenade_Item;
}

const BotProfile& BotProfile::Current() {
    static const BotProfile none;
    // The holder guards the raw pointer: s_Current is followed only while the holder still exists,
    // as the profile goes when the holder does.
    return s_Holder ? *s_Current : none;
}

void BotProfile::Use(const BotProfile& profile, engine::Handle<engine::Entity> holder) {
    s_Current = &profile;
    s_Holder = holder;
}
