// What the HUD shows afresh on every frame.

#include "battle/clear_rule.h"
#include "battle/director/director.h"
#include "battle/link.h"
#include "battle/player/player.h"
#include "battle_ui/hud/hud.h"
#include "enemies/zombie/zombie.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"
#include "net/battle_mode.h"

namespace {

using engine::Time::Delta;

// Share of the remaining gap that the trail closes per second: a frame of 0.02 s closes 0.03 of
// it, so the trail slows down as it nears the bar.
constexpr float TrailRate = 1.5f;
constexpr int BossId = 0;

// A whole of zero gives 0 instead of a division by zero. The result is not clamped, so a part
// above the whole gives more than 1.
float Share(int part, int whole) {
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0;
}

}  // namespace

// Operation_Check is tested first because GamePlay_Script is unset until UI_Init. The player is
// fetched anew from the director on each call, and the Show methods below dereference him without
// a check of their own. While he is absent the whole frame is skipped, BattlePanel::Update and the
// frame count included.
void GAMEPLAY_UI_Script::Update() {
    // In an online battle the players are made anew on a rejoin, and are absent meanwhile.
    if (!Operation_Check || !(Player_Script = GamePlay_Script->Player_Script)) return;
    Bullet_Num_Text->SetText(
        fmt::format("{}/{}", Player_Script->Use_Weapon_Magazine_NOW(), Player_Script->Use_Weapon_Magazine_MAX()));
    ShowHitPoints();
    ShowItems();
    ShowShotButton();
    if (IsOnlineBattle()) {
        PVP_Operation();
    } else {
        if (IsDefenseBattle()) ShowWave();
        if (IsTimed()) ShowTime();
        // SetUpTimerAndBoss switches this object on only for a stage with a kill goal, so its
        // active state doubles as the flag.
        if (Kill_Goal_UI_OJ->IsActiveSelf()) ShowKillGoal();
        if (GamePlay_Script->SCENARIO_TYPE == eScenarioStageType::SST_Boss) ShowBoss();
    }
    ShowFrameRate();
    BattlePanel::Update();
}

float GAMEPLAY_UI_Script::ShowHealth(const Image& gauge, const Image& trail, const Text& figures,
                                     const PLAYER_Script& player) {
    figures->SetText(fmt::format("{} / {}", player.Player_HP_Now, player.Player_HP_Max));
    gauge->Fill = Share(player.Player_HP_Now, player.Player_HP_Max);
    // The trail shows a loss as it happens; a fighter who is down is drawn empty at once, as his figures read.
    trail->Fill = player.Player_HP_Now <= 0 ? 0 : engine::Lerp(trail->Fill, gauge->Fill, TrailRate * Delta());
    return gauge->Fill;
}

void GAMEPLAY_UI_Script::ShowHitPoints() {
    const PLAYER_Script& player = *Player_Script;
    const float left =
        IsOnlineBattle()    ? PVP_Player.Show(player)
        : IsDefenseBattle() ? ShowHealth(Defence_Player_HP_Gauge_Img, Defence_Player_HP_Gauge_Ani_Img,
                                         Defence_Player_HP_Text, player)
                            : ShowHealth(Player_HP_Gauge_Img, Player_HP_Gauge_Ani_Img, Player_HP_Text, player);
    // Marks where the bar stops falling in the first stages.
    for (const Object& mark : Health_Floor_OJ) mark->SetActive(player.Keeps_Half_Health());
    const bool isLow = left <= GameConst::PLAYER_LOWHPEFFECT_RATE;
    Warning_BG_Img_OJ->SetActive(isLow);
    // The order of the tests matters: the timer runs down only while the player is low and alive.
    // It starts at 0, so the first low frame sounds at once, and later ones wait out the cycle.
    // Recovering does not reset it, so a new dip resumes the wait that was left.
    if (!isLow || player.Player_HP_Now <= 0 || (HP_Warning_Sound_Time -= Delta()) > 0) return;
    HP_Warning_Sound_Time = GameConst::SOUND_PLAYER_LOWHP_CYCLE_SEC;
    SoundManager::i().Sound_Play_UI_SE("Player_LowHP");
}

void GAMEPLAY_UI_Script::ShowWave() const {
    const GAMEPLAY_Script& director = *GamePlay_Script;
    Defence_Wave_Gauge_Img->Fill = Share(director.Zombie_Kill_Count, director.MAX_Defence_Zombie_Count);
    Defence_Wave_Text->SetLocalizeParam(director.Now_Defence_Wave_Count, director.MAX_Defence_Wave_Count);
}

// A readiness of 0.25 leaves 0.75 of the shade. At 1 nothing is left and the image is disabled.
void GAMEPLAY_UI_Script::ShowCoolDown(const Image& gauge, float readiness) {
    gauge->Fill = 1 - readiness;
    gauge->SetEnabled(gauge->Fill > 0);
}

void GAMEPLAY_UI_Script::ShowItems() const {
    const PLAYER_Script& player = *Player_Script;
    ShowCoolDown(Recovery_Gauge_Img, player.Recovery_CoolTime_Gauge);
    ShowCoolDown(Grenade_Gauge_Img, player.Grenade_CoolTime_Gauge);
    ShowCoolDown(ActiveSkill_Gauge_Img, player.ActiveSkill_CoolTime_Gauge);
    Recovery_Get_Num_Text->SetText(fmt::format("x{}", player.Recovery_Item_Count));
    Grenade_Get_Num_Text->SetText(fmt::format("x{}", player.Grenade_Item_Count));
}

void GAMEPLAY_UI_Script::ShowKillGoal() const {
    if (const auto progress = GamePlay_Script->KillGoalProgress())
        Kill_Goal_Text->SetText(fmt::format("{} / {}", progress->first, progress->second));
}

void GAMEPLAY_UI_Script::ShowTime() const {
    const float left = GamePlay_Script->Stage_Clear_Limit_Time;
    const auto twoDigits = [](int number) { return Link_Script::String_Format(STRING_FORMAT::INTEGER_ZERO_1, number); };
    // The cast drops the fraction, so 125.9 seconds read as 2 minutes and 5 seconds.
    const std::string clock = twoDigits(static_cast<int>(left) / 60) + ":" + twoDigits(static_cast<int>(left) % 60);
    Time_Text->SetText(clock);
    Boss_Time_Text->SetText(clock);
    // The effects are touched only once the time is short. Until then they stay off, as
    // SetUpTimerAndBoss left them.
    if (left > GameConst::SCENARIO_REMAINTIMEEFFECT_SEC) return;

    // Green where the end of the time is a victory.
    const bool holdsOut = IsHoldingOut(GamePlay_UI_Init.STAGE_CLEAR_TYPE);
    Time_Effect_Green_OJ->SetActive(holdsOut);
    Time_Effect_Red_OJ->SetActive(!holdsOut);
    Time_Boss_Effect_Red_OJ->SetActive(!holdsOut);
}

void GAMEPLAY_UI_Script::ShowShotButton() const {
    Shot_Start_Img_OJ->SetActive(Player_Script->Shooting_State == SHOOTING_STATE::SHOOTING);
    Reload_Start_Img_OJ->SetActive(Player_Script->Shooting_State == SHOOTING_STATE::RELOADING);
    if (Tutorial_UI_OJ->IsActiveSelf()) Tutorial_UI_Outline_OJ->SetLocalScale(Shot_Button_OJ->LocalScale());
}

void GAMEPLAY_UI_Script::ShowBoss() const {
    const auto* entry = GamePlay_Script->Zombie_Script.Find(BossId);
    // Covers both no entry under the id and an entry whose handle is empty. The bars and figures
    // then keep what they last showed.
    if (!entry || !*entry) return;
    const ZOMBIE_Script& boss = **entry;
    const int barCount = static_cast<int>(Boss_HP_Img.size());
    // Health is spread over the stacked bars. With 3 bars and 150 of 300 points this is 1.5: the
    // label reads x2 and the fills are 1, 0.5 and 0.
    const float bars = Share(boss.Zombie_HP_NOW, boss.Zombie_HP_MAX) * static_cast<float>(barCount);
    Boss_HP_Text->SetText(fmt::format("{}/{}", boss.Zombie_HP_NOW, boss.Zombie_HP_MAX));
    // At full health bars equals barCount, and the added one would count a bar too many without
    // the min.
    Boss_HP_Count_Text->SetText(fmt::format("x{}", bars == 0 ? 0 : std::min(static_cast<int>(bars) + 1, barCount)));
    for (int i = 0; i < barCount; ++i) Boss_HP_Img[i]->Fill = engine::Clamp01(bars - static_cast<float>(i));
}

void GAMEPLAY_UI_Script::ShowFrameRate() {
    ++Fps_Count;
    if ((Fps_Time += Delta()) < 1) return;
    // Taking off 1 instead of zeroing carries the overshoot into the next count: 1.02 leaves 0.02.
    Fps_Time -= 1;
    FPS_Text->SetText(fmt::format("FPS : {}", std::exchange(Fps_Count, 0)));
}
