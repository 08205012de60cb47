#include <cstring>
#include <optional>

#include "data/game_const.h"
#include "enemies/battle_director.h"
#include "enemies/battle_player.h"
#include "enemies/markers/arrow_ui.h"
#include "enemies/markers/damage_num.h"
#include "enemies/rules.h"
#include "enemies/zombie/zombie.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"

using namespace enemies;

namespace {

constexpr engine::Color OwnSideColor{1, 0, 0};
constexpr engine::Color OtherSideColor{0, 0, 1};
/// A far bar is enlarged so that it stays readable.
constexpr float BarScalePerMetre = 0.1f;
constexpr float LeastBarScale = 0.5f;

/// The turn that stands a bar upright before the camera. Every bar faces the same camera, so this is worked out again
/// only when the camera has turned, rather than for each bar. The turns are compared bit for bit: to ==, -0 and 0 are
/// the same, which here they need not be.
engine::Quat UprightBefore(engine::Quat camera) {
    thread_local std::optional<std::pair<engine::Quat, engine::Quat>> last;
    if (!last || std::memcmp(&last->first, &camera, sizeof camera) != 0) last.emplace(camera, Upright(camera));
    return last->second;
}

}  // namespace

void ZOMBIE_Script::Damage_Num_Make(const ZOMBIE_HIT_DATA& hit) {
    if (Target_Player_Script->Area_Type != Area_Type || !IsOnOwnSide()) return;
    const bool hasNoPoint = !HasBulletToFollow(hit.Weapon_Type) || hit.Weapon_Type == WEAPON_TYPE::GAS_BOMB;
    const ObjectHandle number = GamePlay_Script->Prefab_Load_Overlay("6_Effect_Prefab/DAMAGE_NUM");
    number->Get<DAMAGE_NUM_Script>()->Damage_Num_Init(
        {.Damage_Value = hit.Damage_Value,
         .Start_Pos = GamePlay_Script->ReticleCentre(),
         .Hit_Pos = hasNoPoint ? Throw_Start_OJ->Position() : hit.Shot_Hit_Pos,
         .Camera_Component = Target_Player_Script->ViewCamera(),
         .Damage_Num_Kind = hit.Damage_Num_Kind,
         .GamePlay_Script = GamePlay_Script});
}

void ZOMBIE_Script::HP_UI_Init() {
    if (!HP_UI_OJ) return;
    HP_UI_View_OFF();
    HP_Bar_Img->Fill = 1;
    HP_Bar_Img->Color = IsOnOwnSide() ? OwnSideColor : OtherSideColor;
}

void ZOMBIE_Script::HP_Operation() {
    // Looked up once: every zombie does this at every frame.
    engine::Object* const bar = HP_UI_OJ.Get();
    if (!bar) return;
    const bool crawls = Zombie_Type == ZOMBIE_TYPE::CRAWLER && HP_Bar_Pos_Crawl_OJ;
    if (const ObjectHandle anchor = crawls ? HP_Bar_Pos_Crawl_OJ : HP_Bar_Pos_OJ) bar->SetPosition(anchor->Position());

    const float distance = DistanceTo(Target_Player_Script->Owner().Position());
    const bool aimedAt = std::exchange(HP_Bar_View_Check, false);
    const bool ownSide = IsOnOwnSide();
    const bool ofInterest = ownSide ? aimedAt : Zombie_HP_NOW < Zombie_HP_MAX;
    const bool alive = !IsDying() && Zombie_HP_NOW > 0;
    bar->SetActive(alive && (ofInterest || distance <= GameConst::ZOMBIEHP_DISPLAYDISTANCE));
    if (!alive) return;
    HP_Bar_Img->Fill = static_cast<float>(Zombie_HP_NOW) / Zombie_HP_MAX;
    if (ownSide) {
        const float scale = std::max(distance * BarScalePerMetre, LeastBarScale);
        bar->SetLocalScale({scale, scale, 1});
    }
    // It faces this device's player, whichever way the zombie has turned.
    bar->SetRotation(UprightBefore(PlayerOf(GamePlay_Script->Player_Area_Type)->ViewCamera()->Owner().Rotation()));
}

void ZOMBIE_Script::HP_UI_View_OFF() {
    Show(HP_UI_OJ, false);
}

void ZOMBIE_Script::Hit_OJ_Init(Vec3 Hit_Pos, ObjectHandle Hit_OJ_Transform) {
    if (!Hit_Pos_OJ) return;
    Hit_Pos_OJ->SetPosition(Hit_Pos);
    Hit_Pos_OJ->SetParent(Hit_OJ_Transform);
}

void ZOMBIE_Script::Arrow_UI_Make() {
    if (Arrow_UI_OJ) return;
    Arrow_UI_OJ = GamePlay_Script->Prefab_Load("2_GamePlay_Prefab/ARROW_UI");
    Arrow_UI_OJ->SetName(fmt::format("ZOMBIE_ARROW_UI_{}", Zombie_ID));
    Arrow_UI_OJ->Get<ARROW_UI_Script>()->Arrow_UI_Init(PlayerOf(GamePlay_Script->Player_Area_Type), this);
}
