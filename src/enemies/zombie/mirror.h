#pragma once

#include <optional>
#include <string>

#include "enemies/zombie/zombie_data.h"
#include "engine/scene/component.h"
#include "server/rooms/value.h"

class NetView;
class ZOMBIE_Script;

/// Keeps a zombie in step with its twin on the other device. The device whose player the zombie attacks runs it and
/// sends; the other one only follows. Nothing here acts outside a match against a person.
class ZombieMirror : public engine::Component {
public:
    /// A zombie as the room remembers it.
    struct Saved {
        engine::Vec3 Position;
        engine::Quat Rotation;
        ZombieState State;
    };

    bool IsRunElsewhere() const;

    /// Every frame: sends the pose and the state when they are due, or follows the pose last received.
    void PVP_Send_Data_Operation();
    /// Follows nothing until the next pose arrives.
    void HoldPose();

    // ---- Messages to the twin, for a zombie that is run here

    void Send(std::string name, rooms::Values arguments = {}) const;
    void PVP_Sync_Zombie_Pos() const;
    void PVP_Now_Sync_Zombie_Pos() const;
    void PVP_HP_Sync() const;
    void PVP_Animator_Play(ZOMBIE_ANI_INDEX index);
    /// For a zombie that has just changed to the other player's side.
    void HandOver() const;
    /// Removes the zombie, from both devices if it is shared.
    void Network_Destroy();

    // ---- The room's memory

    void PVP_RoomInfo_Zombie_Data_Save() const;
    /// Nothing when the room has no record of the zombie, or a broken one.
    std::optional<Saved> PVP_RoomInfo_Zombie_Data_Load() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Listen();
    /// Sets a receiver that is only obeyed while the other device runs the zombie.
    template <class... Types, class Receiver>
    void Obey(std::string name, Receiver receiver);
    bool IsShared() const;
    void TakePose(engine::Vec3 position, engine::Quat rotation);
    void TakeOver(int count);
    std::string Key(std::string_view field) const;

    engine::Handle<ZOMBIE_Script> Zombie;
    engine::Handle<NetView> Net_View;
    FIELDS(Zombie, Net_View)

    engine::Vec3 PVP_Move_Pos;
    engine::Quat PVP_Move_Rotation;
    float PVP_Move_Pos_Send_Time = 0;
    float PVP_Save_Data_Send_Time = 0;
    bool Network_Destroy_Check = false;
};
