/*
 * Runs a boss's entrance together with a panel that names the boss and offers a skip. The end of
 * the timeline and the skip button both lead to Destroy_OJ, which closes the panel, tells the
 * caller and removes the opening. In between, the roar reveals the panel's hidden parts.
 */
#include "battle/cinematics/boss_opening.h"

#include "battle/link.h"
#include "data/tables/zombie.h"
#include "engine/anim/timeline.h"
#include "foundation/localizer.h"
#include "foundation/sound_manager.h"

REGISTER_COMPONENT(BOSS_OPENING_Script)
REGISTER_COMPONENT(BOSS_OPENING_UI_Script)

void BOSS_OPENING_Script::Init(int zombieIndex, Delegate_Void ended) {
    UI_Exit_Del = std::move(ended);
    Playable_Director->Stopped.Subscribe(this, [this] { Destroy_OJ(); });
    Boss_Opening_UI_Script = Link_Script::i().OpenPanel<BOSS_OPENING_UI_Script>("BOSS_OPENING");
    Boss_Opening_UI_Script->Init(this, zombieIndex);
}

void BOSS_OPENING_Script::Opening_Operation() {
    // The exchange stands last, so the flag is spent only in the first frame in which the roar's
    // object is active. Placed earlier, it would be used up before the roar.
    if (!Boss_Opening_UI_Script || !Sound_Event_OJ->IsActiveSelf() || std::exchange(Sound_Boss_Anger_Check, true))
        return;
    Boss_Opening_UI_Script->Hide_OJ_View(true);
    SoundManager::i().Sound_Play_UI_SE("Boss_Anger");
}

void BOSS_OPENING_Script::Destroy_OJ() {
    // The handle is emptied before anything else, so a second call, such as the timeline stopping
    // after a skip, returns at once and the delegate runs only once.
    const auto panel = std::exchange(Boss_Opening_UI_Script, nullptr);
    if (!panel) return;
    panel->Destroy_UI();
    UI_Exit_Del();
    engine::Destroy(Owner());
}

void BOSS_OPENING_UI_Script::Init(engine::Handle<BOSS_OPENING_Script> opening, int zombieIndex) {
    Boss_Opening_Script = opening;
    Boss_Name_Text_Localizer->SetLocalizeKey(ZombieTable().Zombie_Attribute.Get(zombieIndex).ZombieNameStringKey);
    Hide_OJ_View(false);
}

void BOSS_OPENING_UI_Script::Hide_OJ_View(bool view) {
    for (const auto& part : Hide_OJ) part->SetActive(view);
}

void BOSS_OPENING_UI_Script::Button_Up_Event(std::string_view buttonName) {
    if (buttonName == "Skip_Button") Boss_Opening_Script->Destroy_OJ();
}
