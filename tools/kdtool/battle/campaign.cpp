#include "battle/director/director.h"
#include "battle/player/player.h"
#include "data/data_tables.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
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

/// Each stage is played on an account of its own, so that its result does not depend on the others.
bool PlayStage(const SessionOptions& options, const cScenario_Stage& stage, float share) {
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
    fmt::print("{:4} {:13} {:29} power {:4}/{:<4} {:3.0f} s  hp {:3}%  kills {:2}  stars {}  {}\n", index, stage.Scene,
               engine::EnumName(director.STAGE_CLEAR_TYPE), power, stage.RecommendPower, director.GamePlay_Time,
               std::max(0, player.Player_HP_Now) * 100 / player.Player_HP_Max, director.Zombie_Kill_Count,
               defense > 0 ? int{hub.GetDefenseQuestClearCnt(index)} : hub.GetStageQuestClearCnt(index),
               Outcome(director));
    std::fflush(stdout);
    return director.GamePlay_State == GAMEPLAY_STATE::GAME_RESULT;
}

void RunCampaign(const Invocation& invocation) {
    const float share = std::stof(invocation.Values.at("--power"));
    int played = 0, cleared = 0;
    for (const cScenario_Stage& stage : Tables().ScenarioTable.Scenario_Stage) {
        if (!IsListed(stage.StageIDX, invocation.Values.at("--stages"))) continue;
        ++played;
        Inspect([&] { cleared += PlayStage(invocation.Session, stage, share); });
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
