/*
 * Runs the heal, grenade and skill buttons: their stock, cool times, buff and glows.
 * Item_Skill_Time_Operation counts the timers on each call, and the start methods refuse until
 * their cool time is full, then set it back to 0. Glows are switched on the player's own rig
 * first, and Player_Particle_Effect_Send then copies their state to the body that the opponent
 * sees.
 */
#include "data/enums/items.h"
#include "battle/battle_hud.h"
#include "battle/bot/bot.h"
#include "battle/player/player.h"
#include "data/enums/modes.h"
#include "engine/scene/time.h"
#include "foundation/sound_manager.h"
#include "game/cheat_script.h"
#include "game/economy.h"
#include "game/reports.h"
#include "game/save/game_data.h"
#include "game/save/saving.h"
#include "net/battle_mode.h"

namespace {

constexpr float HealGlowSeconds = 5;
constexpr float CheatCoolTimeFactor = 11;

/// The HUD's numbers for its three buttons.
enum ItemButton { HealButton, GrenadeButton, SkillButton };

}  // namespace

void PLAYER_Script::Item_Skill_Time_Operation() {
    if (!IsOwn() && !IsBot()) return;
    const float elapsed = engine::Time::Delta();
    // At 0 the kill chain is broken: Combo_Count_Init starts again from 1.
    Combo_Time = std::max(0.f, Combo_Time - elapsed);

    Recovery_CoolTime_Gauge = CoolDown(Recovery_CoolTime, Recovery_CoolTime_MAX, HealButton);
    Grenade_CoolTime_Gauge = CoolDown(Grenade_CoolTime, Grenade_CoolTime_MAX, GrenadeButton);
    ActiveSkill_CoolTime_Gauge = CoolDown(ActiveSkill_CoolTime, ActiveSkill_CoolTime_MAX, SkillButton);

    // Leaving here once the time is used up makes the ending below run a single time, on the frame
    // in which the buff reaches 0.
    if (ActiveSkill_Buff_Duration_Time <= 0) return;
    ActiveSkill_Buff_Duration_Time = std::max(0.f, ActiveSkill_Buff_Duration_Time - elapsed);
    if (ActiveSkill_Buff_Duration_Time > 0) return;
    if (IsOwn()) GamePlay_UI_Script->Bullet_Unlimit_Img_View(false);
    Use_Weapon_Buff_Effect_View(false);
}

/// Counts a cool time up, and gives its gauge.
float PLAYER_Script::CoolDown(float& time, float maximum, int button) {
    // Cool times count up, so a full one means ready. Returning here keeps the completion effect
    // from playing again, and spares the division below a maximum of 0.
    if (time >= maximum) return 1;
    const bool cheat = IsOwn() && CHEAT_Script::Cheat_Data_Use_Check() && CHEAT_Script::Cheat_CoolTime_Skip;
    // The clamp makes the time exactly equal to the maximum, which the test on the next line
    // needs. With the cheat a frame of 0.02 seconds counts as 0.22.
    time = std::min(maximum, time + engine::Time::Delta() * (cheat ? CheatCoolTimeFactor : 1));
    if (time == maximum && IsOwn()) GamePlay_UI_Script->Item_CoolTime_Complete_Effect(button);
    return time / maximum;
}

/// The own player pays from the saved inventory, the bot from its own stock.
void PLAYER_Script::SpendItem(eItemType item, int& count, int PVP_AI_Script::*botCount) {
    if (IsBot()) --(PVP_AI_Script::i().*botCount);
    if (!IsOwn()) return;
    Economy().UseItem(item, 1);
    // Read back from the inventory instead of counted down, so the number here cannot drift from
    // the saved one.
    count = Economy().GetItemAmount(item);
}

void PLAYER_Script::Grenade_Start() {
    if (Grenade_Item_Count <= 0 || Grenade_CoolTime < Grenade_CoolTime_MAX || IsThrowing()) return;
    SpendItem(eItemType::IT_Grenade_Item, Grenade_Item_Count, &PVP_AI_Script::Grenade_Item_Count);
    Grenade_CoolTime = 0;
    StartThrow(SHOOTING_STATE::GRENADE);
    Announce(PVP_ACTION_TEXT::GRENADE);
}

void PLAYER_Script::Recovery_Start() {
    // At full health the kit is refused, so none is spent for nothing.
    if (Recovery_Item_Count <= 0 || Recovery_CoolTime < Recovery_CoolTime_MAX || Player_HP_Now >= Player_HP_Max) return;
    SpendItem(eItemType::IT_HealKit_Item, Recovery_Item_Count, &PVP_AI_Script::Recovery_Item_Count);
    if (IsOwn()) SoundManager::i().Sound_Play_UI_SE("Effect_HealKit");
    Recovery_CoolTime = 0;
    // Healing also ends a running poison, whatever time it had left.
    Poison_Check = false;
    // With a rate of 0.5 and a maximum of 200 a kit heals 100, but from 150 the clamp below stops
    // at 200.
    const int healed = static_cast<int>(GameConst::HealKit_RecoverRate * static_cast<float>(Player_HP_Max));
    Player_HP_Now = std::min(Player_HP_Max, Player_HP_Now + healed);
    PVP_Player_HP_Minus();
    Run(Use_Recovery_Effect_View());
    Announce(PVP_ACTION_TEXT::RECOVERY);
}

void PLAYER_Script::ActiveSkill_Start() {
    // A throw in progress blocks only the fire bottle; a buff can start during a throw.
    if (!ActiveSkill_Use_Check() || (HasFireBottle() && IsThrowing())) return;
    if (HasFireBottle()) {
        StartThrow(SHOOTING_STATE::FIRE_BOTTLE);
    } else {
        StartBuff();
    }
    // The cool time starts together with the buff, not after it, so both run at the same time.
    ActiveSkill_CoolTime = 0;
    Announce(PVP_ACTION_TEXT::SKILL);
    if (!IsOwn()) return;

    const cGameData& saved = Saving().GameData;
    // Skills used in the experience and farming modes are not reported.
    if (BattleMode() != eModeType::MT_Experience && BattleMode() != eModeType::MT_Farming) {
        Reports().UAT_UseActiveSkill(IsOnlineBattle() ? saved.PVPCharType : saved.PVECharType);
    }
    GamePlay_UI_Script->ActiveSkill_Use_OK_Effect_OJ->SetActive(false);
}

void PLAYER_Script::StartBuff() {
    // Has to be set before the glow is switched on below, because IsBuffed is false while no time
    // is left and the glow would stay dark.
    ActiveSkill_Buff_Duration_Time = ActiveSkill_Buff_Duration_Time_MAX;
    if (IsOwn()) GamePlay_UI_Script->Bullet_Unlimit_Img_View(true);
    Use_Weapon_Buff_Effect_View(true);
    SoundManager::i().Sound_Play_UI_SE("Active_Buff");
}

bool PLAYER_Script::IsBuffed(eEffectType type) const {
    return ActiveSkill_Buff_Duration_Time > 0 && Active_Skill_Buff_Type == type;
}

void PLAYER_Script::Use_Weapon_Buff_Effect_View(bool view) {
    // Showing still needs a running buff of the matching type, while hiding works at any time. A
    // buff of another type lights neither glow.
    Player_Particle_Effect[AttackGlow]->SetActive(view && IsBuffed(eEffectType::ET_Increase_All_Atk_Per));
    Player_Particle_Effect[CriticalGlow]->SetActive(view && IsBuffed(eEffectType::ET_Increase_CriChance_int));
    Player_Particle_Effect_Send();
}

engine::Routine PLAYER_Script::Use_Recovery_Effect_View() {
    Player_Particle_Effect[HealGlow]->SetActive(true);
    Player_Particle_Effect_Send();
    co_await engine::Seconds(HealGlowSeconds);
    Player_Particle_Effect[HealGlow]->SetActive(false);
    Player_Particle_Effect_Send();
}

/// Shows the rig's glows on the body that the opponent sees.
void PLAYER_Script::Player_Particle_Effect_Send() {
    const bool attack = Player_Particle_Effect[AttackGlow]->IsActiveSelf();
    const bool critical = Player_Particle_Effect[CriticalGlow]->IsActiveSelf();
    const bool heal = Player_Particle_Effect[HealGlow]->IsActiveSelf();
    // The bot's visible body is set directly; other bodies get the glows through the message.
    if (IsBot()) Player_Particle_Effect_Send(attack, critical, heal);
    SendToMirror("Player_Particle_Effect_Send", {attack, critical, heal});
}

void PLAYER_Script::Player_Particle_Effect_Send(bool attack, bool critical, bool heal) {
    PVP_Player_Particle_Effect[AttackGlow]->SetActive(attack);
    PVP_Player_Particle_Effect[CriticalGlow]->SetActive(critical);
    PVP_Player_Particle_Effect[HealGlow]->SetActive(heal);
}
