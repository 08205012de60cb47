#include "enemies/thrown_object.h"

#include "enemies/battle_director.h"
#include "enemies/battle_player.h"
#include "enemies/effects.h"
#include "enemies/npc/npc.h"
#include "enemies/rules.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/template.h"
#include "engine/scene/time.h"
#include "net/match_link.h"
#include "net/net_view.h"
#include "net/timers.h"

using namespace enemies;
using engine::Vec3;

REGISTER_COMPONENT(ZOMBIE_THROW_OJ_Script)

namespace {

constexpr float LongestFlight = 5;
/// In defense, the apex for a player who stands lower than this; a higher one is thrown at in an arc of that share of
/// his height.
constexpr float RaisedPlayerHeight = 1.5f;
constexpr float RaisedArcShare = 0.8f;
constexpr int CivilianHitEffect = 1;
/// Of the other device's throws in the air here, where they only show: a busy battle has a few, and a flood of them
/// would hold this device up.
constexpr int MostMirroredInFlight = 60;

rooms::Values CreationData(const ZOMBIE_THROW_OJ_INIT_DATA& data) {
    return {data.Start_Pos,  data.Target_Pos,
            data.Atk_Power,  data.NOW_HP,
            data.Move_Speed, engine::ToInt(data.Damage_Type),
            data.Destroy_OK, engine::ToInt(data.Target_Player_Script->Area_Type)};
}

}  // namespace

void ZOMBIE_THROW_OJ_Script::Make(const ZOMBIE_THROW_OJ_INIT_DATA& data, int index) {
    const std::string path = fmt::format("2_GamePlay_Prefab/ZOMBIE_THROW_{}_OJ", index);
    if (IsAgainstPerson(*engine::FindComponent<BattleDirector>())) {
        MATCHLINK_Script::i().Instantiate(path, CreationData(data));
    } else if (const auto object = engine::Instantiate(path)) {
        object->Get<ZOMBIE_THROW_OJ_Script>()->Throw_Init(data);
    }
}

void ZOMBIE_THROW_OJ_Script::OnCreate() {
    GamePlay_Script = engine::FindComponent<BattleDirector>();
    Net_View->Instantiated.Subscribe(this, [this](const rooms::Values& data) { OnNetworkInstantiate(data); });
    Net_View->On<>("Network_Destroy", [this] { Destroy(); });
}

void ZOMBIE_THROW_OJ_Script::OnNetworkInstantiate(const rooms::Values& InstantiationData) {
    // It was in the air when this device dropped out, and is long spent.
    if (!GamePlay_Script->OwnPlayer()) return Destroy();
    if (const auto data = ReadCreationData(InstantiationData)) return Throw_Init(*data);
    engine::LogWarning("a thrown object with bad creation data was dropped");
    // One of its own, replayed on a rejoin before the players are there, must also leave the room.
    if (Net_View->IsMine()) Net_View->NetworkDestroy();
    engine::Destroy(Owner());
}

std::optional<ZOMBIE_THROW_OJ_INIT_DATA> ZOMBIE_THROW_OJ_Script::ReadCreationData(
    const rooms::Values& InstantiationData) const {
    const auto values = Unpack<Vec3, Vec3, float, float, float, int, bool, int>(InstantiationData);
    if (!values) return {};
    const auto [start, target, power, hitPoints, speed, type, destroyable, side] = *values;
    // A device's zombies only ever throw at its own player.
    const auto player = Net_View->IsMine() ? GamePlay_Script->OwnPlayer() : GamePlay_Script->OpponentPlayer();
    if (!player || side != engine::ToInt(player->Area_Type)) return {};
    if (!Net_View->IsMine() && CountMirrored<ZOMBIE_THROW_OJ_Script>() > MostMirroredInFlight) return {};
    return ZOMBIE_THROW_OJ_INIT_DATA{.Start_Pos = start,
                                     .Target_Pos = target,
                                     .Atk_Power = power,
                                     .NOW_HP = hitPoints,
                                     .Move_Speed = speed,
                                     .Damage_Type = static_cast<DAMAGE_TYPE>(type),
                                     .Destroy_OK = destroyable,
                                     .Target_Player_Script = player};
}

void ZOMBIE_THROW_OJ_Script::Throw_Init(const ZOMBIE_THROW_OJ_INIT_DATA& data) {
    Throw_OJ_Data = data;
    Target_Player_Script = data.Target_Player_Script;
    NOW_HP = data.NOW_HP;
    Destroy_OK = data.Destroy_OK;
    const float playerHeight = Target_Player_Script->Owner().Position().y;
    if (IsDefenseBattle()) {
        Height_MAX = playerHeight < RaisedPlayerHeight ? RaisedPlayerHeight : playerHeight * RaisedArcShare;
    }
    Arc = BallisticArc(data.Start_Pos, data.Target_Pos, Height_MAX);
    Owner().SetPosition(data.Start_Pos);
    Owner().Get<physics::Collider>()->Entered.Subscribe(this, [this](physics::Collider& other) { Strike(other); });
    Run(Start_Move_IEnumerator());
}

engine::Routine ZOMBIE_THROW_OJ_Script::Start_Move_IEnumerator() {
    const float speed = Throw_OJ_Data.Move_Speed > 0 ? Throw_OJ_Data.Move_Speed : 1;
    for (float flown = 0; flown < Arc.Duration();) {
        if (!GamePlay_Script->IsPaused()) {
            flown = std::min(flown + engine::Time::Delta() * speed, Arc.Duration());
            Owner().LookAt(Arc.At(flown));
            Owner().SetPosition(Arc.At(flown));
        }
        co_await engine::NextFrame();
    }
    Destroy();
}

void ZOMBIE_THROW_OJ_Script::Operation() {
    if (GamePlay_Script->IsPaused()) return;
    const bool lastShot = GamePlay_Script->GamePlay_State == GAMEPLAY_STATE::GAME_PLAY_LAST_SHOT;
    if (lastShot || Elapsed(Auto_Destroy_Time, LongestFlight)) Destroy();
}

void ZOMBIE_THROW_OJ_Script::Strike(physics::Collider& other) {
    const std::string& tag = other.Owner().Tag();
    const DAMAGE_EFFECT effect = Destroy_OK ? DAMAGE_EFFECT::THROW_1 : DAMAGE_EFFECT::THROW_2;
    const ZOMBIE_THROW_OJ_INIT_DATA& data = Throw_OJ_Data;
    if (tag == "Player_Area_OJ") {
        // Only the device of the player aimed at counts the hit.
        if (Net_View->IsShared() && !Net_View->IsMine()) return;
        BattlePlayer& player = *other.Owner().Root().Get<BattlePlayer>();
        player.Player_Damage_Operation(data.Atk_Power, effect);
        if (data.Damage_Type == DAMAGE_TYPE::POISON) {
            player.Poison_Damage_Init(data.Poison_Continue_Time, data.Poison_Damage_Time_MAX, data.Poison_Damage_Value);
        }
        Destroy();
    } else if (tag == "NPC_OJ") {
        other.Owner().Root().Get<NPC_Script>()->Npc_Damage_Operation(data.Atk_Power, effect);
        effects::Hit_Effect_Make(Owner().Position(), CivilianHitEffect);
        Destroy();
    }
}

void ZOMBIE_THROW_OJ_Script::Damage_Init(float Damage_Value) {
    if (!Destroy_OK) return;
    NOW_HP -= Damage_Value;
    if (NOW_HP <= 0) Destroy();
}

void ZOMBIE_THROW_OJ_Script::Destroy() {
    if (!Owner().IsActiveSelf()) return;
    // The room may take a while to remove it, and meanwhile it must hurt nobody.
    Owner().SetActive(false);
    Net_View->DestroyEverywhere();
}
