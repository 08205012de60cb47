/*
 * Steps a battle and reads the HUD back through its UI objects, looked up by path. For the boss
 * bars, the clock and the low health warning a test only writes a field of the boss, the director
 * or the player, so a frame must pass before the check. The timed warnings and damage numbers are
 * started by a call and then followed through their life, with times chosen just before and just
 * after each change.
 */
#include "battle/link.h"
#include "enemies/markers/damage_num.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/battle_test.h"

namespace {

constexpr int Stage = 4;
constexpr int HoldingOutStage = 8;  ///< Won by surviving till the time runs out.

class HudTest : public BattleTest {
protected:
    // Inactive objects are searched too, so a text can be read while it is hidden. The result is
    // used unchecked: the path must name an object that has a Text.
    static std::string Words(std::string_view path) {
        return engine::Find(path, engine::Search::IncludeInactive)->Get<ui::Text>()->GetText();
    }
    // Tells the object's own flag, not that of its parents.
    static bool Shown(std::string_view path) {
        return engine::Find(path, engine::Search::IncludeInactive)->IsActiveSelf();
    }
};

TEST_F(HudTest, TheBossBarsEmptyOneByOneAndCountTheLayersLeft) {
    Begin(Stage);
    EXPECT_FALSE(Shown("Timer"));
    ZOMBIE_Script& boss = Dummy({0, 0, 20}, 1000);
    ASSERT_EQ(Director->Zombie_Script.Find(0)->Get(), &boss);
    Director->SCENARIO_TYPE = eScenarioStageType::SST_Boss;

    struct Case {
        int HitPoints;
        std::string Layers;
        int FullBars;
        float Partial;  ///< The fill of the bar after the full ones.
    };
    // Ten bars share 1000 hit points, 100 each. 750 fills seven bars and half of the eighth, so
    // eight layers are left. The layer count rounds up: a single hit point still reads x1, and
    // only 0 reads x0.
    for (const Case& c : {Case{1000, "x10", 10, 0}, Case{990, "x10", 9, 0.9f}, Case{750, "x8", 7, 0.5f},
                          Case{1, "x1", 0, 0.01f}, Case{0, "x0", 0, 0}}) {
        boss.Zombie_HP_NOW = c.HitPoints;
        World().Step(FrameLength);
        EXPECT_EQ(Words("Boss/Figures"), fmt::format("{}/1000", c.HitPoints));
        EXPECT_EQ(Words("Boss/Layers"), c.Layers) << c.HitPoints;
        for (int bar = 0; bar < 10; ++bar) {
            const float fill = engine::Find(fmt::format("BossBar_{}", bar), engine::Search::IncludeInactive)
                                   ->Get<ui::Image>()
                                   ->Fill;
            // Bars before FullBars are full, the one at FullBars takes the partial fill and the
            // later ones are empty. At 1000 FullBars is 10, so no bar gets as far as the partial
            // case.
            const float expected = bar < c.FullBars ? 1 : bar == c.FullBars ? c.Partial : 0;
            EXPECT_NEAR(fill, expected, 1e-3f) << c.HitPoints << " bar " << bar;
        }
    }
}

TEST_F(HudTest, TheClockTurnsGreenInTheLastTenSecondsOfHoldingOutAndStaysSo) {
    Begin(HoldingOutStage);
    ASSERT_TRUE(Shown("Timer"));
    // 125.7 s is two minutes and 5.7 s. The clock cuts the fraction off instead of rounding, hence
    // 02:05, and 00:09 for 9.9 further down.
    Director->Stage_Clear_Limit_Time = 125.7f;
    World().Step(FrameLength);
    EXPECT_EQ(Words("Timer/Clock"), "02:05");
    EXPECT_FALSE(Shown("Timer/Nearly"));

    Director->Stage_Clear_Limit_Time = 9.9f;
    World().Step(FrameLength);
    EXPECT_EQ(Words("Timer/Clock"), "00:09");
    EXPECT_TRUE(Shown("Timer/Nearly"));
    EXPECT_FALSE(Shown("Timer/Late"));
    // With the time back above ten seconds, the mark can only stay on if it is remembered, not
    // worked out anew from the time.
    Director->Stage_Clear_Limit_Time = 60;
    Run(0.5f);
    EXPECT_TRUE(Shown("Timer/Nearly"));
}

TEST_F(HudTest, APauseNeitherShowsAWarningNorCutsOneShort) {
    Begin(Stage);
    BattleHud& hud = *Director->GamePlay_UI_Script;
    const auto pause = [this](bool paused) {
        Director->GamePlay_State = paused ? GAMEPLAY_STATE::GAME_PAUSE : GAMEPLAY_STATE::GAME_PLAY;
    };

    // Due during a pause: it comes up as play goes on, for its one and a half seconds.
    hud.Warning_UI_View(1, 3);
    pause(true);
    // Ten seconds go far beyond the delay of three, so nothing but the pause can be holding the
    // warning back.
    Run(10);
    EXPECT_FALSE(Shown("Warning"));
    EXPECT_EQ(Heard("Effect_Warning"), 0);
    pause(false);
    World().Step(FrameLength);
    EXPECT_TRUE(Shown("Warning"));
    EXPECT_EQ(Heard("Effect_Warning"), 1);
    // 1.4 s is still within the warning's 1.5 s; the next 0.2 s carry it past the end.
    Run(1.4f);
    EXPECT_TRUE(Shown("Warning"));
    Run(0.2f);
    EXPECT_FALSE(Shown("Warning"));

    // Up when the pause begins: it stays until the pause is over.
    hud.Warning_UI_View(1, 0);
    Run(0.5f);
    pause(true);
    Run(3);
    EXPECT_TRUE(Shown("Warning"));
    pause(false);
    // 0.5 s before the pause and 1.05 s after it make 1.55 s of play, just over the warning's
    // time. The 3 s of pause alone would have outlasted it.
    Run(1.05f);
    EXPECT_FALSE(Shown("Warning"));
}

TEST_F(HudTest, TheLowHealthWarningSoundsEveryNineTenthsOfASecondUntilHealed) {
    Begin(Stage);
    // The multiplication has to come first, as 15 / 100 by itself is 0 in integers.
    Player->Player_HP_Now = Player->Player_HP_Max * 15 / 100;
    Run(2);
    EXPECT_TRUE(Shown("LowHealth"));
    EXPECT_EQ(Heard("Player_LowHP"), 3);  // at once, after 0.9 s and after 1.8 s
    Player->Player_HP_Now = Player->Player_HP_Max / 2;
    // A fourth sound would fall due at 2.7 s, well inside this run, so an unchanged count shows
    // that healing stopped it.
    Run(2);
    EXPECT_FALSE(Shown("LowHealth"));
    EXPECT_EQ(Heard("Player_LowHP"), 3);
}

TEST_F(HudTest, ADamageNumberDriftsFromTheReticleFadesAndGoes) {
    Begin(Stage);
    const auto camera = Player->Player_Camera;
    const engine::Vec3 hit = Ahead({-2, 1.5f, 10});
    const engine::Vec2 spot = Director->GamePlay_UI_Script->Spot_Pos();
    const auto make = [&](DAMAGE_NUM_KIND kind) {
        const auto number = Link_Script::i().Prefab_Load_Overlay("6_Effect_Prefab/DAMAGE_NUM");
        number->Get<DAMAGE_NUM_Script>()->Damage_Num_Init({.Damage_Value = 37,
                                                           .Start_Pos = spot,
                                                           .Hit_Pos = hit,
                                                           .Camera_Component = camera,
                                                           .Damage_Num_Kind = kind,
                                                           .GamePlay_Script = Director});
        return number;
    };
    const auto miss = make(DAMAGE_NUM_KIND::MISS), burn = make(DAMAGE_NUM_KIND::BURN);
    // The reference points into the number, so it may be read only while the object exists. Once
    // the number is due to be gone, the handle alone is tested.
    const ui::Text& missText = *miss->Find("Value")->Get<ui::Text>();
    EXPECT_EQ(missText.GetText(), "MISS");
    EXPECT_EQ(missText.Size, 30);
    const engine::Vec2 start = camera->WorldToScreen(hit);
    Run(0.3f);
    // A miss flies away from the reticle; a burn rises.
    const engine::Vec2 missMoved = engine::Vec2(miss->Position()) - start;
    EXPECT_GT(glm::dot(missMoved, start - spot), 0);
    // Equal ratios of x to y mean the same line at any speed, but also the opposite way along it,
    // which the dot product above rules out.
    EXPECT_NEAR(missMoved.x / missMoved.y, (start - spot).x / (start - spot).y, 0.05f);
    const engine::Vec2 burnMoved = engine::Vec2(burn->Position()) - start;
    EXPECT_NEAR(burnMoved.x, 0, 0.5f);
    EXPECT_GT(burnMoved.y, 0);
    // The colour fades by 1.5 a second: 0.55 is left after 0.3 s. After 0.8 s the sum would be
    // -0.2, so the exact 0 below shows that it is held at the bottom, while the object itself
    // lives on for a while.
    EXPECT_NEAR(missText.Color.A, 1 - 0.3f * 1.5f, 0.05f);
    Run(0.5f);
    EXPECT_EQ(missText.Color.A, 0);
    EXPECT_TRUE(miss);
    Run(0.8f);
    EXPECT_FALSE(miss);

    // The last shot takes every number away at once.
    const auto normal = make(DAMAGE_NUM_KIND::NORMAL);
    Run(0.1f);
    Director->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY_LAST_SHOT;
    Run(0.05f);
    EXPECT_FALSE(normal);
}

}  // namespace
