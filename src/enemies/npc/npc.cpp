/*
 * Runs the body of a civilian: its start, its frame order, damage, death and health bar. Npc_Init
 * stores the data and prepares the path before it sets the civilian operating. Update then handles
 * path and shooting, followed by the bar and the animation. Animations are requested through
 * CROSS_FADE_Init and played once at the end of the frame, so a later request replaces an earlier
 * one.
 */
#include "enemies/npc/npc.h"

#include "enemies/battle_director.h"
#include "enemies/battle_player.h"
#include "enemies/rules.h"
#include "engine/anim/animator.h"
#include "engine/nav/agent.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"

REGISTER_COMPONENT(NPC_Script, Walker)

namespace {

constexpr float BlendTime = 0.1f;

bool IsMale(std::string_view prefabName) {
    // Any other prefab name gets the female cry.
    return prefabName == "1000" || prefabName == "1002";
}

}  // namespace

void NPC_Script::Npc_Init(engine::Handle<BattleDirector> director, const NPC_INIT_DATA& data) {
    GamePlay_Script = director;
    Npc_Init_Data = data;
    Npc_Index = data.Index;
    Npc_HP_Max = data.Npc_HP_Max;
    Npc_HP_Now = data.Npc_HP_Now;
    Npc_Atk_State = NPC_ATK_STATE::IDLE;
    Animator_Speed_Init(data.Npc_Ani_Speed);
    Npc_Move_Point_Init();
    CROSS_FADE_Init("NPC_IDLE");
    SetOperating(true);
}

void NPC_Script::Update() {
    if (!GamePlay_Script) return;
    if (Operation_Check && Npc_HP_Now > 0) {
        FollowPath();
        Auto_Move_Condition_Operation();
        Npc_Atk_Operation();
    }
    // These two run even for a dead civilian, since its bar must still be hidden and its death
    // animation played.
    HP_Operation();
    ApplyCrossFade();
}

void NPC_Script::Npc_Damage_Operation(float damage, DAMAGE_EFFECT) {
    if (GamePlay_Script->GamePlay_State != GAMEPLAY_STATE::GAME_PLAY || Npc_HP_Now <= 0) return;
    // The fraction of the damage is dropped, so 7.9 takes 7 points, and health stops at exactly 0
    // for the test below.
    Npc_HP_Now = std::max(Npc_HP_Now - static_cast<int>(damage), 0);
    if (Npc_HP_Now == 0) {
        Die();
    } else if (Npc_Atk_State != NPC_ATK_STATE::IDLE) {
        // Only a civilian busy with shooting flinches; one in IDLE loses health and keeps its
        // animation.
        Damage_Time = 0;
        CROSS_FADE_Init("NPC_ATK_DAMAGE");
        Npc_Atk_State = NPC_ATK_STATE::DAMAGE;
    }
    GamePlay_Script->ShowNpcHealth(Npc_Index, Npc_HP_Max, Npc_HP_Now);
    enemies::PlaySound(IsMale(Npc_Init_Data.Npc_PrefabName) ? "NPC_Behit_Male" : "NPC_Behit_Famale");
}

void NPC_Script::Die() {
    // SetOff is a routine, and one still waiting could otherwise walk the dead civilian onward.
    StopRoutines();
    Navi_Move_All_Stop();
    Move_Operation_Check = false;
    Npc_Atk_State = NPC_ATK_STATE::IDLE;
    Owner().Get<physics::BoxCollider>()->SetEnabled(false);
    CROSS_FADE_Init("NPC_DIE");
}

void NPC_Script::HP_Operation() {
    if (!HP_UI_OJ) return;
    // The bar shows only for a living civilian that has lost health.
    HP_UI_OJ->SetActive(Npc_HP_Now > 0 && Npc_HP_Now < Npc_HP_Max);
    if (!HP_UI_OJ->IsActiveSelf()) return;
    // The cast keeps the fraction: 30 of 40 fills 0.75, where whole-number division would give 0.
    HP_Bar_Img->Fill = static_cast<float>(Npc_HP_Now) / Npc_HP_Max;
    const engine::Vec3 position = HP_Bar_Pos_OJ->Position();
    HP_UI_OJ->SetPosition(position);
    // A canvas is read along its +z.
    HP_UI_OJ->SetRotation(
        engine::LookRotation(engine::Flattened(position - GamePlay_Script->OwnPlayer()->Owner().Position())));
}

void NPC_Script::CROSS_FADE_Init(std::string state) {
    Cross_Fade_Check = true;
    Cross_Fade_Hash = std::move(state);
}

void NPC_Script::ApplyCrossFade() {
    // The request is cleared as it is read, so a fade is not restarted on the next frame.
    if (std::exchange(Cross_Fade_Check, false)) Animator_Component->CrossFade(Cross_Fade_Hash, BlendTime);
}
