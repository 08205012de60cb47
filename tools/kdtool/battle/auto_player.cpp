#include "kdtool/battle/auto_player.h"
#include "data/enums/quests.h"

#include "battle/director/director.h"
#include "battle/player/player.h"
#include "data/tables/quest.h"
#include "enemies/boss/boss.h"
#include "enemies/npc/npc.h"
#include "enemies/thrown_object.h"
#include "enemies/zombie/zombie.h"
#include "engine/physics/queries.h"
#include "engine/scene/device.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"
#include "kdtool/finger.h"

namespace kdtool {
namespace {

using engine::Vec2;
using engine::Vec3;

enum Finger { AimThumb = 91, FireThumb, TapFinger };

constexpr float DegreesPerPixel = 0.15f;  ///< Of a drag, at sensitivity 1.
constexpr float TurnDegreesPerSecond = 70;
constexpr float FlicksPerSecond = 3;     ///< A long turn closes that share of what is left each second.
constexpr float ReactionSeconds = 0.4f;  ///< Before it turns to a new target.
constexpr float TremorDegrees = 0.6f;
constexpr Vec2 ReachDegrees{73, 43};  ///< How far the aim turns either way.
constexpr Vec2 ThumbHome{0.25f, 0.5f};
constexpr float ThumbTravel = 0.2f;  ///< Of the screen's width.
constexpr float SecondsBetweenTaps = 0.3f;

constexpr float FireWithinDegrees = 2.5f;
constexpr float FarthestShot = 20;
constexpr float FarthestHeadShot = 11;
constexpr float FarthestInterception = 10;
constexpr float Loyalty = 0.6f;               ///< Scales the urgency of the target that is already followed.
constexpr float TurnMetresPerDegree = 0.03f;  ///< A target away from the sights counts as that much farther.
constexpr float StrikingReach = 3;            ///< Metres within which a zombie is hitting the player.
constexpr float HealBelow = 0.4f;
constexpr float ReloadBelow = 0.6f;

/// Yaw to the right and pitch upward, in degrees.
Vec2 Bearing(Vec3 direction) {
    return glm::degrees(
        Vec2(std::atan2(direction.x, direction.z), std::atan2(direction.y, length(engine::Flattened(direction)))));
}

Vec2 BearingFromBody(const PLAYER_Script& player, Vec3 direction) {
    return Bearing(glm::inverse(player.Owner().Rotation()) * direction);
}

Vec3 CentreOf(const physics::Collider& collider) {
    Vec3 centre{0};
    if (const auto* capsule = dynamic_cast<const physics::CapsuleCollider*>(&collider))
        centre = (capsule->From + capsule->To) / 2.f;
    if (const auto* sphere = dynamic_cast<const physics::SphereCollider*>(&collider)) centre = sphere->Center;
    if (const auto* box = dynamic_cast<const physics::BoxCollider*>(&collider)) centre = box->Center;
    return collider.Owner().ToWorld(centre);
}

/// The best point on `body` that the player can turn to and that nothing else hides.
std::optional<Vec3> VisiblePoint(const PLAYER_Script& player, engine::Object& body,
                                 std::initializer_list<std::string_view> tags) {
    const Vec3 eye = player.Player_Camera_OJ->Position();
    const auto layers = ~engine::LayerMask::Of({"Player_Area", "Zombie_Die_Layer"});
    const auto colliders = body.GetAllInChildren<physics::Collider>();
    for (const std::string_view tag : tags) {
        for (const auto& collider : colliders) {
            if (collider->Owner().Tag() != tag) continue;
            const Vec3 point = CentreOf(*collider);
            if (any(greaterThan(abs(BearingFromBody(player, point - eye)), ReachDegrees))) continue;
            const auto hit = physics::Raycast(eye, point - eye, FarthestShot, layers);
            if (hit && std::ranges::count(colliders, hit->Collider) > 0) return point;
        }
    }
    return {};
}

/// A boss that is winding up a throw or a blow: enough damage now stops it.
bool IsStoppable(engine::Object& zombie) {
    using enum BOSS_ACTION_STATE;
    const auto boss = zombie.Get<BossBehaviour>();
    return boss && (boss->Boss_Action_State == ATK_THROW || boss->Boss_Action_State == ATK_APPROACH);
}

/// Metres from the player or the nearest civilian, made less for the kinds that must not be left for later and for a
/// boss that can be stopped now, and more by the turn to it. One that is hitting the player comes before all.
float UrgencyOf(const GAMEPLAY_Script& director, ZOMBIE_Script& zombie, float turnDegrees) {
    const Vec3 position = zombie.Owner().Position();
    float nearest = distance(position, director.Player_Script->Owner().Position());
    if (nearest < StrikingReach) return nearest / 4;
    for (const auto& [index, npc] : director.Npc_Script) {
        if (npc && npc->Npc_HP_Now > 0) nearest = std::min(nearest, distance(position, npc->Owner().Position()));
    }
    float share = 1;
    switch (zombie.Zombie_Type) {
        using enum ZOMBIE_TYPE;
        case SUICIDER: share = 1 / 3.f; break;
        case RUNNER:
        case FALLER_RUN:
        case ANIMAL:
        case BAT:
        case THROWER:
        case FALLER_THROW: share = 1 / 2.f; break;
        default: share = IsStoppable(zombie.Owner()) ? 1 / 2.f : 1;
    }
    return nearest * share + TurnMetresPerDegree * turnDegrees;
}

/// Whether one of the stage's missions, as the stage screen lists them, counts head shots.
bool AsksForHeadShots(const GAMEPLAY_Script& director) {
    return std::ranges::any_of(director.Quest_Index, [](int quest) {
        const auto* row = QuestTable().Quest_Attribute.Find(quest);
        return row && row->KillType == eKillType::KT_HeadShot;
    });
}

}  // namespace

void AutoPlayer::Act() {
    Clock += engine::Time::RealDelta();
    const auto director = engine::FindComponent<GAMEPLAY_Script>();
    if (!director || !director->Player_Script) return LiftFingers();

    const bool inPlay = director->GamePlay_State == GAMEPLAY_STATE::GAME_PLAY ||
                        director->PVP_GamePlay_State == PVP_GAMEPLAY_STATE::PVP_GAME_PLAY;
    if (inPlay && Fights) return Fight(*director, *director->Player_Script);
    LiftFingers();
    if (!inPlay && Clock >= NextTap) TapIfReachable("Next_Button");
}

void AutoPlayer::Fight(GAMEPLAY_Script& director, PLAYER_Script& player) {
    const auto target = ChooseTarget(director, player);
    const auto chosen = target ? target->Object : nullptr;
    if (std::exchange(Followed, chosen) != chosen) ReactsAt = Clock + ReactionSeconds;
    // A boss on its way is the time to reload, so that the magazine lasts through the wind-up that is to be stopped.
    const bool calm = !target || (target->Object->Get<BossBehaviour>() && !IsStoppable(*target->Object));
    const bool reloads = calm && player.Use_Weapon_Magazine_NOW() < ReloadBelow * player.Use_Weapon_Magazine_MAX();
    if (target && Clock < ReactsAt) {
        HoldFire(false);
    } else if (target) {
        const bool onTarget = AimAt(player, target->Point, director.Player_Rotation_Speed) < FireWithinDegrees;
        // A press that the game did not take is made again.
        HoldFire(onTarget && !reloads && (!Firing || player.Shot_Button_Check));
    } else {
        LiftFingers();
    }
    if (Clock >= NextTap) UseButtons(player, target.has_value(), reloads);
}

std::optional<AutoPlayer::Target> AutoPlayer::ChooseTarget(GAMEPLAY_Script& director, PLAYER_Script& player) const {
    std::optional<Target> best;
    const bool headShots = AsksForHeadShots(director);
    const Vec3 eye = player.Player_Camera_OJ->Position();
    const Vec2 aim = BearingFromBody(player, player.Player_Char_OJ->Forward());
    const auto consider = [&](engine::Object& body, float urgency, std::initializer_list<std::string_view> tags) {
        if (Followed && &*Followed == &body) urgency *= Loyalty;
        if (best && best->Urgency <= urgency) return;
        if (const auto point = VisiblePoint(player, body, tags)) best = {body, *point, urgency};
    };
    for (const auto& zombie : director.Zombies()) {
        if (zombie->Zombie_HP_NOW <= 0 || zombie->Area_Type != player.Area_Type) continue;
        // A boss's head is large enough from afar; so is any head to one who plays for head shots.
        const bool headFirst = zombie->Owner().Get<BossBehaviour>() || headShots ||
                               distance(zombie->Owner().Position(), player.Owner().Position()) < FarthestHeadShot;
        const float turn = length(BearingFromBody(player, zombie->Owner().Position() - eye) - aim);
        consider(zombie->Owner(), UrgencyOf(director, *zombie, turn),
                 {"Poison_OJ", headFirst ? "Head_OJ" : "Body_OJ", headFirst ? "Body_OJ" : "Head_OJ", "L_Arm_OJ",
                  "R_Arm_OJ"});
    }
    for (engine::Object* root : engine::RootObjects()) {
        const auto thrown = root->Get<ZOMBIE_THROW_OJ_Script>();
        if (!thrown || !thrown->Destroy_OK || thrown->Target_Player_Script != director.Player_Script) continue;
        const float way = distance(root->Position(), player.Owner().Position());
        if (way < FarthestInterception) consider(*root, way / 2, {"Zombie_Throw_OJ"});
    }
    return best;
}

float AutoPlayer::AimAt(const PLAYER_Script& player, Vec3 point, float sensitivity) {
    const Vec2 tremor = TremorDegrees * Vec2(std::sin(Clock * 5.3f), std::sin(Clock * 3.7f));
    const Vec2 error = BearingFromBody(player, point - player.Player_Camera_OJ->Position()) + tremor -
                       BearingFromBody(player, player.Player_Char_OJ->Forward());
    const Vec2 screen = engine::Device::Get().ScreenSize;
    const Vec2 home = ThumbHome * screen;
    if (!AimFinger) {
        engine::Input::Get().Press(AimThumb, *(AimFinger = home));
    } else if (distance(*AimFinger, home) > ThumbTravel * screen.x) {
        LiftAimFinger();
    } else {
        // A long turn is a quick flick of the thumb that slows as the sights come near.
        const float speed = std::max(TurnDegreesPerSecond, FlicksPerSecond * length(error));
        const float share = std::min(1.f, speed * engine::Time::RealDelta() / std::max(length(error), 0.001f));
        *AimFinger += error * share / (DegreesPerPixel * sensitivity);
        engine::Input::Get().Move(AimThumb, *AimFinger);
        return length(error) * (1 - share);
    }
    return length(error);
}

void AutoPlayer::UseButtons(const PLAYER_Script& player, bool hasTarget, bool reloads) {
    const bool hurt = player.Player_HP_Now < HealBelow * player.Player_HP_Max;
    const std::pair<bool, std::string_view> wishes[] = {
        {hurt && player.Recovery_Item_Count > 0 && player.Recovery_CoolTime_Gauge >= 1, "Recovery_Button"},
        {hasTarget && player.ActiveSkill_Use_Check(), "ActiveSkill_Button"},
        {reloads && player.Shooting_State == SHOOTING_STATE::IDLE, "Reload_Button"},
        {player.PVP_Kill_Point_Use > 0, "Weapon_LevelUp_Button"},
    };
    for (const auto& [wanted, button] : wishes) {
        if (wanted && TapIfReachable(button)) return;
    }
}

bool AutoPlayer::TapIfReachable(std::string_view button) {
    NextTap = Clock + SecondsBetweenTaps;
    const auto point = Reach(button);
    if (!point) return false;
    engine::Input::Get().Press(TapFinger, *point);
    engine::Input::Get().Release(TapFinger);
    return true;
}

void AutoPlayer::HoldFire(bool hold) {
    if (hold == Firing) return;
    const auto button = hold ? Reach("Shot_Button") : std::nullopt;
    Firing = button.has_value();
    if (button) engine::Input::Get().Press(FireThumb, *button);
    if (!hold) engine::Input::Get().Release(FireThumb);
}

void AutoPlayer::LiftAimFinger() {
    if (std::exchange(AimFinger, {})) engine::Input::Get().Release(AimThumb);
}

void AutoPlayer::LiftFingers() {
    LiftAimFinger();
    HoldFire(false);
}

}  // namespace kdtool
