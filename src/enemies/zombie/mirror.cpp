/*
 * Links a zombie with its twin through messages and through the properties of the room.
 * PVP_Send_Data_Operation either glides towards the last received pose or sends poses and saves
 * the state at fixed intervals. Send and Obey are opposite gates: the first lets messages out only
 * where the zombie is run, the second acts on them only where it is not. Both ask for the zombie's
 * side at the moment of use, so a change of sides reverses the traffic without subscribing anew.
 * The saved record lets a device that joins again restore the zombie, after checking what it
 * reads.
 */
#include "enemies/zombie/mirror.h"

#include "enemies/battle_director.h"
#include "enemies/rules.h"
#include "enemies/zombie/zombie.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "net/net_view.h"

using engine::Quat;
using engine::Vec3;

REGISTER_COMPONENT(ZombieMirror)

namespace {

constexpr float PoseInterval = 0.1f;
constexpr float SaveInterval = 1;
/// The share of the way to the received pose that is covered in a second.
constexpr float FollowRate = 10;
constexpr int MostCrossings = 10000;

/// True once an interval; the remainder is kept, so the rate does not drift.
bool IsDue(float& timer, float interval) {
    // One interval is taken off per call. After a frame of 0.35 seconds, a 0.1 second timer keeps
    // 0.25, so the next two calls are due as well.
    timer += engine::Time::Delta();
    if (timer < interval) return false;
    timer -= interval;
    return true;
}

template <class T>
rooms::Value ToValue(const T& field) {
    if constexpr (std::is_enum_v<T>) {
        return engine::ToInt(field);
    } else {
        return field;
    }
}

/// False when the room lacks the key, or holds something unusable under it.
template <class T>
bool ReadValue(const std::string& key, T& field) {
    // Enums are stored as plain integers by ToValue, so they are read as such and converted back.
    const auto value = CurrentRoom::Get<std::conditional_t<std::is_enum_v<T>, int, T>>(key);
    if (!value) return false;
    field = static_cast<T>(*value);
    // A number without an enumerator has no name and is refused. The field has been overwritten by
    // then, so a caller must discard it on false.
    if constexpr (std::is_enum_v<T>) return !engine::EnumName(field).empty();
    if constexpr (std::is_same_v<T, float>) return std::isfinite(field);
    if constexpr (std::is_same_v<T, Vec3>) return enemies::IsPlausible(field);
    return true;
}

bool IsRotation(Quat rotation) {
    constexpr float tolerance = 0.1f;
    // Accepts lengths between 0.9 and 1.1. Zero and NaN fail too, which matters because the
    // rotation is normalized later.
    return std::abs(glm::length(rotation) - 1) < tolerance;
}

bool IsSound(const ZombieMirror::Saved& saved) {
    const ZombieState& state = saved.State;
    // Zero health is allowed, since a corpse is saved as well, but the maximum must be positive:
    // the health bar divides by it.
    return IsRotation(saved.Rotation) && state.Area_Type != AREA_TYPE::NONE && state.Zombie_HP_MAX > 0 &&
           state.Zombie_HP_NOW >= 0 && state.Zombie_HP_NOW <= state.Zombie_HP_MAX && state.PVP_PingPong_Count >= 0 &&
           state.PVP_PingPong_Count <= MostCrossings;
}

}  // namespace

void ZombieMirror::OnCreate() {
    Net_View->Instantiated.Subscribe(this,
                                     [this](const rooms::Values& data) { Zombie->OnNetworkInstantiate_AI(data); });
    Listen();
}

/// The room removes a twin without asking the zombie.
void ZombieMirror::OnDestroy() {
    if (!Zombie || !Zombie->GamePlay_Script) return;
    const auto* listed = Zombie->GamePlay_Script->Zombie_Script.Find(Zombie->Zombie_ID);
    // Its id may be listed for a different zombie, whose entry must stay.
    if (listed && *listed == Zombie) Zombie->GamePlay_Script->Zombie_Dictionary_Remove(Zombie->Zombie_ID);
}

bool ZombieMirror::IsShared() const {
    // Until Zombie_Data is set the zombie counts as unshared, so it neither sends nor obeys
    // messages.
    return Net_View->IsShared() && Zombie->Zombie_Data;
}

bool ZombieMirror::IsRunElsewhere() const {
    return IsShared() && !Zombie->IsOnOwnSide();
}

void ZombieMirror::PVP_Send_Data_Operation() {
    if (IsRunElsewhere()) {
        // At 50 frames a second this is 0.2: a fifth of the remaining way per frame, fast at first
        // and slower near the goal.
        const float share = engine::Time::Delta() * FollowRate;
        Owner().SetPosition(engine::Lerp(Owner().Position(), PVP_Move_Pos, share));
        Owner().SetRotation(engine::Slerp(Owner().Rotation(), PVP_Move_Rotation, share));
    } else if (IsShared()) {
        if (IsDue(PVP_Move_Pos_Send_Time, PoseInterval)) PVP_Sync_Zombie_Pos();
        if (IsDue(PVP_Save_Data_Send_Time, SaveInterval)) PVP_RoomInfo_Zombie_Data_Save();
    }
}

void ZombieMirror::HoldPose() {
    // Without this the follower would be drawn towards whatever the two fields held before the
    // first message.
    PVP_Move_Pos = Owner().Position();
    PVP_Move_Rotation = Owner().Rotation();
}

// ---- Sending

void ZombieMirror::Send(std::string name, rooms::Values arguments) const {
    // Dropped silently where the other device runs the zombie, so callers such as Join need not
    // check the side.
    if (IsShared() && !IsRunElsewhere()) Net_View->Call(std::move(name), std::move(arguments));
}

void ZombieMirror::PVP_Sync_Zombie_Pos() const {
    Send("PVP_Sync_Zombie_Pos", {Owner().Position(), Owner().Rotation()});
}

void ZombieMirror::PVP_Now_Sync_Zombie_Pos() const {
    Send("PVP_Now_Sync_Zombie_Pos", {Owner().Position(), Owner().Rotation()});
}

void ZombieMirror::PVP_HP_Sync() const {
    Send("PVP_HP_Sync", {Zombie->Zombie_HP_NOW});
}

void ZombieMirror::PVP_Animator_Play(ZOMBIE_ANI_INDEX index) {
    Zombie->PVP_Last_Play_Ani_Index = index;
    Send("PVP_Animator_Play", {engine::ToInt(index)});
}

void ZombieMirror::HandOver() const {
    if (!IsShared()) return;
    // Saving asks only whether the zombie is shared, not who runs it, so it still works after the
    // change of sides.
    PVP_RoomInfo_Zombie_Data_Save();
    // Called directly because Send would drop it: the zombie is already on the other side, so this
    // device no longer counts as running it.
    Net_View->Call("Zombie_Switch_Init_RPC", {Zombie->PVP_PingPong_Count});
}

void ZombieMirror::Network_Destroy() {
    if (std::exchange(Network_Destroy_Check, true)) return;
    if (!IsShared()) {
        Zombie->Remove();
    } else if (Net_View->IsMine()) {
        // Owning the network view and running the zombie are separate matters. After a crossing,
        // the device that runs it may have to ask the owner, as in the last branch.
        Net_View->NetworkDestroy();
    } else {
        Send("Network_MasterClient_Destroy");
    }
}

// ---- Receiving

template <class... Types, class Receiver>
void ZombieMirror::Obey(std::string name, Receiver receiver) {
    Net_View->On<Types...>(std::move(name), [this, receiver](Types... arguments) {
        // Checked when a message arrives, not when the receiver is set, because the side can
        // change in between.
        if (IsRunElsewhere()) receiver(arguments...);
    });
}

void ZombieMirror::Listen() {
    Obey<Vec3, Quat>("PVP_Sync_Zombie_Pos", [this](Vec3 position, Quat rotation) { TakePose(position, rotation); });
    Obey<Vec3, Quat>("PVP_Now_Sync_Zombie_Pos", [this](Vec3 position, Quat rotation) {
        TakePose(position, rotation);
        Owner().SetPosition(PVP_Move_Pos);
        Owner().SetRotation(PVP_Move_Rotation);
    });
    Obey<int>("PVP_HP_Sync", [this](int now) { Zombie->Zombie_HP_NOW = std::clamp(now, 0, Zombie->Zombie_HP_MAX); });
    Obey<int>("PVP_Animator_Play", [this](int index) {
        Zombie->Animations.PlayMirrored(*Zombie->Animator_Component, static_cast<ZOMBIE_ANI_INDEX>(index));
    });
    Obey<int>("Zombie_Switch_Init_RPC", [this](int count) { TakeOver(count); });
    Obey<Vec3>("Explosion_Make", [this](Vec3 position) { Zombie->Explosion_Make(position); });
    Obey<Vec3>("Smoke_Effect_Make", [this](Vec3 position) {
        if (Zombie->Zombie_Type == ZOMBIE_TYPE::BOMBER) Zombie->Smoke_Effect_Make(position);
    });
    Obey<>("Ragdoll_Start", [this] { Zombie->Ragdoll_Start(); });
    Obey<>("Network_MasterClient_Destroy", [this] { Network_Destroy(); });
}

void ZombieMirror::TakePose(Vec3 position, Quat rotation) {
    PVP_Move_Pos = position;
    PVP_Move_Rotation = glm::normalize(rotation);
}

void ZombieMirror::TakeOver(int count) {
    // A refused count leaves this device a follower.
    if (!Zombie->IsPingPong() || count <= 0 || count > MostCrossings) return;
    // Has to come before the pose is sent, which Send lets through only once the zombie is on this
    // player's side.
    Zombie->ChangeSides(count);
    PVP_RoomInfo_Zombie_Data_Save();
    PVP_Sync_Zombie_Pos();
}

// ---- The room's memory

std::string ZombieMirror::Key(std::string_view field) const {
    // The zombies share one flat table, so the id sets them apart: zombie 12 keeps its position
    // under "12Zombie_Position".
    return fmt::format("{}{}", Zombie->Zombie_ID, field);
}

void ZombieMirror::PVP_RoomInfo_Zombie_Data_Save() const {
    if (!IsShared()) return;
    rooms::Properties values{{Key("Zombie_Position"), Owner().Position()},
                             {Key("Zombie_Rotation"), Owner().Rotation()}};
    // Only the ZombieState part is stored, under its field names. A field added there is saved and
    // loaded without changes here, while a renamed one no longer finds its old value.
    engine::ForEachField(static_cast<const ZombieState&>(*Zombie),
                         [&](std::string_view name, const auto& field) { values[Key(name)] = ToValue(field); });
    CurrentRoom::SetProperties(std::move(values));
}

std::optional<ZombieMirror::Saved> ZombieMirror::PVP_RoomInfo_Zombie_Data_Load() const {
    // Asks the view rather than IsShared(), because Join loads the record before Room_Init
    // supplies Zombie_Data.
    if (!Net_View->IsShared() || !CurrentRoom::Properties().contains(Key("Zombie_Position"))) return {};
    Saved saved;
    bool whole = ReadValue(Key("Zombie_Position"), saved.Position) && ReadValue(Key("Zombie_Rotation"), saved.Rotation);
    // After the first failure nothing more is read, and the half-filled record is thrown away
    // below.
    engine::ForEachField(saved.State,
                         [&](std::string_view name, auto& field) { whole = whole && ReadValue(Key(name), field); });
    if (whole && IsSound(saved)) return saved;
    engine::LogWarning("the room's record of zombie {} is broken", Zombie->Zombie_ID);
    return {};
}
