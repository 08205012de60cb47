#pragma once

#include "foundation/app_data.h"

enum class ACTIVE_Skill_Type { NONE, FIRE_BOTTLE, ATK_1, ATK_2, CRITICAL };

/// Battle cheats for a developer at the debugger. Each counts only while Cheat_Data_Use_Check() holds, which it never
/// does on a device.
struct CHEAT_Script {
    static bool Cheat_Data_Use_Check() {
        return DEFINE_Script::Define_DEVICE != DEFINE_DEVICE::DEVICE && Cheat_Data_Use;
    }

    static inline bool Cheat_Data_Use = false;

    static inline bool Cheat_Event_Scene_Skip = false;
    static inline bool Cheat_CoolTime_Skip = false;  ///< Cooldowns run eleven times as fast.
    static inline bool Cheat_Fast_Clear = false;     ///< One kill clears a stage.
    static inline int Cheat_Last_Shot_Index = 0;     ///< Above 0: that cinematic, whatever the distance.
    static inline bool Cheat_Player_No_Reload = false;
    static inline bool Cheat_Player_No_AimMove = false;
    static inline float Cheat_Player_KillPoint = 0;  ///< Above 0: the points of every online kill.
    static inline ACTIVE_Skill_Type Cheat_Active_Skill_Type = ACTIVE_Skill_Type::NONE;

    // While one of these is on, its value replaces the damage taken or dealt.
    static inline bool Cheat_Player_Damage = false;
    static inline float Cheat_Player_Damage_Value = 0;
    static inline bool Cheat_AI_Damage = false;
    static inline float Cheat_AI_Damage_Value = 0;
    static inline bool Cheat_Npc_Damage = false;
    static inline float Cheat_Npc_Damage_Value = 0;
    static inline bool Cheat_Player_Power_UP = false;
    static inline float Cheat_Player_Power_Value = 0;
    static inline bool Cheat_Turret_Power_UP = false;
    static inline float Cheat_Turret_Power_Value = 0;
};
