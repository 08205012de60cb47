/*
 * Takes hit points from a player for blows and poison ticks, and gives the own player the screen,
 * camera and sound feedback. Poison_Damage_Init only stores the poison's timers and value.
 * Poison_Damage_Operation then has to run every frame, and passes each due tick to
 * Player_Damage_Operation, so poison meets the same cheat and the same floor as a blow.
 */
#include "battle/battle_hud.h"
#include "battle/director/director.h"
#include "battle/player/player.h"
#include "data/enums/modes.h"
#include "engine/scene/time.h"
#include "foundation/sound_manager.h"
#include "game/cheat_script.h"
#include "net/battle_mode.h"

namespace {

constexpr float HitShakeSeconds = 0.3f;
constexpr float HitShakeSize = 1;

/// In the first stages the player keeps half of his hit points, whatever hits him.
bool IsBeginnerStage(const GAMEPLAY_Script& director) {
    constexpr int LastScenarioStage = 2;
    constexpr int DefenseStage = 1001;
    if (BattleMode() == eModeType::MT_Scenario) return director.Now_Stage_Index <= LastScenarioStage;
    return IsDefenseBattle() && director.Now_Defence_Index == DefenseStage;
}

// The cheat replaces the damage instead of scaling it, with separate switches for bot and player.
// The floor in Player_Damage_Operation still applies afterwards.
float WithDamageCheat(float damage, bool bot) {
    if (!CHEAT_Script::Cheat_Data_Use_Check()) return damage;
    if (bot) return CHEAT_Script::Cheat_AI_Damage ? CHEAT_Script::Cheat_AI_Damage_Value : damage;
    return CHEAT_Script::Cheat_Player_Damage ? CHEAT_Script::Cheat_Player_Damage_Value : damage;
}

std::string_view VoiceOf(eCharacterType character) {
    switch (character) {
        case eCharacterType::CT_AR0:
        case eCharacterType::CT_SG1: return "Behit_Male";
        case eCharacterType::CT_AR1:
        case eCharacterType::CT_MG1: return "Behit_Female";
        default: return {};
    }
}

std::string_view ImpactSound(DAMAGE_EFFECT effect) {
    switch (effect) {
        case DAMAGE_EFFECT::LEFT_APPROACH:
        case DAMAGE_EFFECT::RIGHT_APPROACH:
        case DAMAGE_EFFECT::ANIMAL_APPROACH: return "Damage_Claw";
        case DAMAGE_EFFECT::THROW_1:
        case DAMAGE_EFFECT::THROW_2:
        case DAMAGE_EFFECT::POISON: return "Damage_Spit";
        default: return {};
    }
}

}  // namespace

bool PLAYER_Script::Keeps_Half_Health() const {
    return IsOwn() && IsBeginnerStage(*GamePlay_Script);
}

void PLAYER_Script::Player_Damage_Operation(float damage, DAMAGE_EFFECT effect) {
    // A player that is neither the own one nor a bot loses nothing here.
    if (!IsInPlay() || !(IsOwn() || IsBot())) return;
    // The cast drops the fraction: 7.9 costs 7 hit points, and a hit under 1 costs none.
    const int loss = static_cast<int>(WithDamageCheat(damage, IsBot()));
    const int floor = IsBeginnerStage(*GamePlay_Script) ? Player_HP_Max / 2 : 0;
    // Must be worked out before the hit points change. In a beginner stage with a maximum of 100
    // the floor is 50: from 60, a loss of 10 lands on it and is not held, a loss of 11 is.
    const bool held = Player_HP_Now - loss < floor;
    Player_HP_Now = std::max(Player_HP_Now - loss, floor);
    if (Player_HP_Now == 0) Use_Weapon_Buff_Effect_View(false);
    PVP_Player_HP_Minus();
    Announce(PVP_ACTION_TEXT::DAMAGE, loss);
    if (!IsOwn()) return;

    GamePlay_UI_Script->Damage_Effect_View(effect);
    if (held) GamePlay_UI_Script->Health_Floor_View();
    Camera_Shake_Start(HitShakeSeconds, HitShakeSize);
    Player_Hit_Sound(effect);
}

void PLAYER_Script::Player_Hit_Sound(DAMAGE_EFFECT effect) const {
    SoundManager::i().Sound_Play_UI_SE(VoiceOf(CHAR_TYPE));
    SoundManager::i().Sound_Play_UI_SE(ImpactSound(effect));
}

void PLAYER_Script::Poison_Damage_Init(float duration, float interval, float damage) {
    if (!IsOwn()) return;
    Poison_Check = true;
    Poison_Continue_Time = duration;
    Poison_Damage_Time_MAX = interval;
    Poison_Damage_Value = damage;
    // The first tick comes one interval after the poisoning. A new poison overwrites a running
    // one, so they do not stack.
    Poison_Damage_Time = 0;
}

void PLAYER_Script::Poison_Damage_Operation() {
    if (!Poison_Check) return;
    // What a frame overshoots counts towards the next tick, so that a poison ticks as often at any frame rate.
    constexpr float Rounding = 0.001f;
    Poison_Damage_Time += engine::Time::Delta();
    if (Poison_Damage_Time >= Poison_Damage_Time_MAX - Rounding) {
        Poison_Damage_Time -= Poison_Damage_Time_MAX;
        // The tick comes before the duration is counted down, so one that falls due on the last
        // frame still hurts. A duration of 3 with an interval of 1 gives three ticks.
        Player_Damage_Operation(Poison_Damage_Value, DAMAGE_EFFECT::POISON);
    }
    Poison_Continue_Time -= engine::Time::Delta();
    Poison_Check = Poison_Continue_Time > 0;
}
