#include "battle/director/director.h"
#include "battle/player/player.h"
#include "data/tables/quest.h"
#include "data/tables/scenario.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "game/game_manager.h"
#include "game/save/game_data.h"
#include "kdtool/account.h"
#include "kdtool/battle/battle.h"
#include "kdtool/battle/loadout.h"
#include "kdtool/check.h"
#include "kdtool/script.h"
#include "kdtool/subcommand.h"

namespace kdtool {
namespace {

constexpr float LongestStageSeconds = 480;

/// "1-20,30,1001-1010"; numbers that are no stage are passed over.
bool IsListed(int stage, const std::string& list) {
    return std::ranges::any_of(engine::Split(list, ','), [&](const auto& range) {
        const auto ends = engine::Split(range, '-');
        return std::stoi(std::string(ends.front())) <= stage && stage <= std::stoi(std::string(ends.back()));
    });
}

std::string Outcome(const GAMEPLAY_Script& director) {
    if (director.GamePlay_State == GAMEPLAY_STATE::GAME_RESULT) return "cleared";
    if (director.GamePlay_State == GAMEPLAY_STATE::GAME_OVER)
        return std::string(engine::EnumName(director.GameOver_Type));
    return fmt::format("stuck in {}", engine::EnumName(director.GamePlay_State));
}

/// The stage's missions that the battle did not earn, each as its action and how far it got.
std::string Missed(const GameManager& hub, int index) {
    std::string missed;
    const bool defense = index > cGameData::DefenseStageBase;
    for (int order = 0; order < (defense ? 1 : 3); ++order) {
        const int quest =
            defense ? GameManager::GetDefenseQuestIdx(index) : GameManager::GetStageQuestIdx(index, order);
        const cQuestRecord& record = hub.GameData.QuestRecord.at(quest);
        if (record.isReceived) continue;
        const auto& row = QuestTable().Quest_Attribute.Get(quest);
        missed += fmt::format("  missed {}{} {}/{}", engine::EnumName(row.UserActionType).substr(4),
                              row.KillType == eKillType{} ? "" : "." + std::string(engine::EnumName(row.KillType)),
                              record.Count, record.MaxCount);
    }
    return missed;
}

struct Result {
    bool Cleared = false;
    bool Weakened = true;  ///< Whether the loadout came within the share asked for.
};

/// Each stage is played on an account of its own, so that its result does not depend on the others.
Result PlayStage(const SessionOptions& options, const cScenario_Stage& stage, float share) {
    Session session(options);
    const int index = stage.StageIDX, defense = index - cGameData::DefenseStageBase;
    RunLine(session, defense > 0 ? fmt::format("cleared 30 {}", defense - 1) : fmt::format("cleared {}", index - 1));
    RunLine(session, "quiet");
    RunLine(session, "hold IT_HealKit_Item 0");
    GameManager& hub = Hub(session);
    const int power = Outfit(hub, index, share);
    EnterStage(session, index);
    PlayOut(session, {}, LongestStageSeconds);

    const GAMEPLAY_Script& director = Director();
    const PLAYER_Script& player = *director.Player_Script;
    fmt::print("{:4} {:13} {:29} power {:4}/{:<4} {:3.0f} s  hp {:3}%  kills {:2}  stars {}  {}{}\n", index,
               stage.Scene, engine::EnumName(director.STAGE_CLEAR_TYPE), power, stage.RecommendPower,
               director.GamePlay_Time, std::max(0, player.Player_HP_Now) * 100 / player.Player_HP_Max,
               director.Zombie_Kill_Count,
               defense > 0 ? int{hub.GetDefenseQuestClearCnt(index)} : hub.GetStageQuestClearCnt(index),
               Outcome(director), Missed(hub, index));
    std::fflush(stdout);
    return {director.GamePlay_State == GAMEPLAY_STATE::GAME_RESULT, power <= std::ceil(share * stage.RecommendPower)};
}

void RunCampaign(const Invocation& invocation) {
    const float share = std::stof(invocation.Values.at("--power"));
    int played = 0, cleared = 0, floored = 0, clearedFloored = 0;
    for (const cScenario_Stage& stage : ScenarioTable().Scenario_Stage) {
        if (!IsListed(stage.StageIDX, invocation.Values.at("--stages"))) continue;
        ++played;
        Inspect([&] {
            const Result result = PlayStage(invocation.Session, stage, share);
            cleared += result.Cleared;
            floored += !result.Weakened;
            clearedFloored += result.Cleared && !result.Weakened;
        });
    }
    // No loadout is weaker than a new game's: where the share lies below it, the stage is played with it and counted
    // apart.
    if (floored > 0) {
        fmt::print("{} of them with a new game's loadout, more than that share, and cleared {} of those\n", floored,
                   clearedFloored);
    }
    fmt::print("cleared {} of {}\n", cleared, played);
    if (played == 0) Fail("there is no such stage");
    if (share >= 1 && cleared < played) Fail("{} not cleared at the recommended power", played - cleared);
}

const Register<Subcommand> subcommand{
    {"campaign",
     "Lets the auto-player play each stage, without heal kits, and fails unless it clears them all",
     {{"--stages", "Such as 1-20,30,1001-1010", "1-9999"},
      {"--power", "The share of the recommended power to play at; below 1, losses are only reported", "1"}},
     RunCampaign}};

}  // namespace
}  // namespace kdtool
