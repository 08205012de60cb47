// What the HUD shows for a moment.

#include "battle/director/director.h"
#include "battle_ui/hud/hud.h"
#include "data/game_const.h"
#include "data/text_key.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_tools.h"
#include "foundation/localizer.h"
#include "net/battle_mode.h"

namespace {

constexpr float MessageSeconds = 2;
constexpr float WarningSeconds = 1.5f;
constexpr float OverlaySeconds = 1;
constexpr float FloorNoteSeconds = 4;
TEXT_KEY(WaveText, "UI", 609);

}  // namespace

// The old timer has to be stopped, or it would end the new showing early: a message shown for 2 s
// and again at 1.5 s would vanish at 2 instead of 3.5. Timers are kept by the object's address, so
// different displays do not disturb one another. The callback holds a reference, so the object
// must outlive the timer.
void GAMEPLAY_UI_Script::Flash(engine::Object& display, float seconds) {
    if (!Owner().IsActive()) return;
    display.SetActive(false);
    display.SetActive(true);
    Flashes[&display].Stop();
    Flashes[&display] = After(seconds, [&display] { display.SetActive(false); });
}

void GAMEPLAY_UI_Script::HideMessages() {
    for (const Object& message : {Clear_Info_UI_OJ, HeadShot_UI_OJ, Multikill_UI_OJ}) message->SetActive(false);
}

void GAMEPLAY_UI_Script::Msg_UI_View(MSG_KIND kind, int count) {
    if (!Owner().IsActive()) return;
    // The three messages replace one another. A timer still running for one hidden here merely
    // hides it again, and Flash stops it if that message returns first.
    HideMessages();
    switch (kind) {
        case MSG_KIND::CLEAR_INFO:
            Flash(*Clear_Info_UI_OJ, GameConst::StageClearMsg_DisplayTimeSec);
            Clear_Info_Text_Localizer->SetLocalize("UI", GamePlay_Script->Stage_Clear_Text_Index,
                                                   GamePlay_Script->Stage_Clear_Kill_Count,
                                                   GamePlay_Script->Stage_Clear_Limit_Time);
            break;
        case MSG_KIND::HEAD_SHOT:
            Flash(*HeadShot_UI_OJ, MessageSeconds);
            HeadShot_Text->SetText(fmt::format("Headshot x{}", count));
            break;
        case MSG_KIND::MULTI_KILL:
            Flash(*Multikill_UI_OJ, MessageSeconds);
            Multikill_Text->SetText(fmt::format("Multikill x{}", count));
            break;
    }
}

void GAMEPLAY_UI_Script::Combo_UI_View(int count) {
    if (IsOnlineBattle()) return;
    Flash(*Combo_UI_OJ, GameConst::ComboKill_DisplayTimeSec);
    Combo_Text->SetText(fmt::format("x{}", count));
}

void GAMEPLAY_UI_Script::Wave_Msg_UI_View() {
    Flash(*Wave_Info_UI_OJ, MessageSeconds);
    Wave_Info_Text_Localizer->SetLocalize("UI", WaveText, GamePlay_Script->Now_Defence_Wave_Count);
}

void GAMEPLAY_UI_Script::Warning_UI_View(int textKey, float delay) {
    // A key of zero or less means that there is no warning. One handle serves all the warnings, so
    // a new one replaces one that is still waiting or on show.
    if (textKey > 0 && Owner().IsActive()) Restart(PendingWarning, Warn(textKey, delay));
}

/// A pause never cuts a warning short.
engine::Routine GAMEPLAY_UI_Script::Warn(int textKey, float delay) {
    // A run that was replaced may have left the warning on show, so it is hidden before the new
    // delay begins.
    Warning_UI_OJ->SetActive(false);
    // If the delay ends during a pause, sound and text wait for the first frame after it.
    co_await engine::Seconds(delay);
    while (GamePlay_Script->IsPaused()) co_await engine::NextFrame();

    SoundManager::i().Sound_Play_UI_SE("Effect_Warning");
    Warning_UI_OJ->SetActive(true);
    Warning_Text_Localizer->SetLocalizeKey(textKey);
    // When the time runs out in a pause, the state is looked at once a second, so the warning can
    // stay for up to about a second after play resumes.
    co_await engine::Seconds(WarningSeconds);
    while (GamePlay_Script->IsPaused()) co_await engine::Seconds(1);
    Warning_UI_OJ->SetActive(false);
}

void GAMEPLAY_UI_Script::PVP_Warning_UI_View(int totalKillCount, int textKey) {
    // Flash has its own test for an inactive HUD, but the sound is played before it and needs this
    // one.
    if (textKey <= 0 || !Owner().IsActive()) return;
    SoundManager::i().Sound_Play_UI_SE("Effect_Warning");
    Flash(*PVP_Warning_UI_OJ, WarningSeconds);
    PVP_Warning_Text_Localizer->SetLocalize("UI", textKey, totalKillCount);
}

void GAMEPLAY_UI_Script::Damage_Effect_View(DAMAGE_EFFECT kind) {
    // Poison shows its overlay alone. The other kinds show the normal one and, where they have
    // one, their own on top.
    if (kind == DAMAGE_EFFECT::POISON) return Flash(*Poison_BG_Img, OverlaySeconds);
    Flash(*Normal_BG_Img, OverlaySeconds);
    // In the order of DAMAGE_EFFECT; a bomb has no overlay of its own.
    const std::array own{Approach_Left_Img, Approach_Right_Img, Approach_Animal_Img, Throw_1_Img, Throw_2_Img};
    // The value of the kind is the place in the array: 1 picks Approach_Right_Img, while 5 or more
    // leaves just the normal overlay. Reordering either the enum or the array would mix them up.
    if (const size_t index = engine::ToInt(kind); index < own.size()) Flash(*own[index], OverlaySeconds);
}

/// Once a battle: the first time the floor holds, the note says why, and then it goes, though the claws go on. The mark
/// on the bar stays to say it.
void GAMEPLAY_UI_Script::Health_Floor_View() {
    // The activity test comes first, so a call while the HUD is inactive does not use up the one
    // showing.
    if (!Owner().IsActive() || std::exchange(Health_Floor_Told, true)) return;
    for (const Object& note : Health_Floor_Note_OJ) Flash(*note, FloorNoteSeconds);
}

void GAMEPLAY_UI_Script::Quest_Clear_Delegate(int questIndex) {
    if (!Owner().IsActive() || !Operation_Check) return;
    const auto& quests = GamePlay_Script->Quest_Index;
    // The place of the quest in the stage's list is the number of its star: in a list of 11, 12
    // and 13, quest 12 lights star 1. A quest from outside the list gives the list's size and is
    // ignored.
    const size_t star = std::ranges::find(quests, questIndex) - quests.begin();
    if (star == quests.size()) return;

    Star_Img_OJ.at(star)->SetActive(true);
    Star_Particle_OJ.at(star)->SetActive(true);
    Flash(*Quest_Text_UI_OJ, GameConst::StageQuest_DisplayTimeSec);
    GameTools::SetQuestExplainOf(*Quest_Text_Localizer, questIndex);
}

// ---- Civilians

void GAMEPLAY_UI_Script::Npc_UI_Off() {
    for (const Object& slot : Npc_Icon_OJ) slot->SetActive(false);
}

// Also undoes what Npc_Damage_UI leaves behind, so a slot can be used again after a death. Only
// the first access checks the slot; the other lists must be as long as Npc_Icon_OJ.
void GAMEPLAY_UI_Script::Npc_UI_Init(int slot, const std::string& spriteName) {
    Npc_Icon_OJ.at(slot)->SetActive(true);
    Npc_Active_Icon_Img[slot]->SetEnabled(true);
    Npc_Active_Icon_Img[slot]->SetSprite(spriteName);
    Npc_Die_Icon_Img_OJ[slot]->SetActive(false);
    Npc_Hit_Img_OJ[slot]->SetActive(false);
    Npc_HP_Gauge_Img[slot]->Fill = 1;
}

void GAMEPLAY_UI_Script::Npc_Damage_UI(int slot, float hpMax, float hpNow) {
    // 30 of 120 gives a fill of 0.25. The maximum must not be zero, as the division is not
    // guarded.
    Npc_HP_Gauge_Img.at(slot)->Fill = hpNow / hpMax;
    if (hpNow <= 0) {
        Npc_Active_Icon_Img[slot]->SetEnabled(false);
        Npc_Die_Icon_Img_OJ[slot]->SetActive(true);
    }
    Npc_Hit_Img_OJ[slot]->SetActive(true);
    After(OverlaySeconds, [this, slot] { Npc_Hit_Img_OJ[slot]->SetActive(false); });
}
