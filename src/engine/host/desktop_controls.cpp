#include "engine/host/desktop_controls.h"

#include "engine/host/bindings.h"
#include "engine/scene/device.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"
#include "engine/ui/queries.h"

namespace engine {

REGISTER_COMPONENT(KeyBinding)
REGISTER_COMPONENT(PointerCapture)

namespace {

constexpr const char* MouseKey = "Mouse";
constexpr int FirstFingerId = 1000;  ///< Real touches count from 0.
constexpr int FingerIdCount = 1'000'000;
constexpr Vec2 AimOrigin{0.25f, 0.5f};
/// A resting finger would keep the game from turning the view itself.
constexpr float AimRestSeconds = 0.08f;
/// Turning back after this many pixels sets the finger down afresh: it may have been pushed past a limit.
constexpr float AimSlack = 24;

/// Where a finger reaches the first control that has a T which `wanted` accepts.
template <class T>
std::optional<Vec2> ReachOf(const auto& wanted) {
    for (Object* root : RootObjects()) {
        for (const Handle<T>& binding : root->GetAllInChildren<T>()) {
            if (!binding->IsLive() || !wanted(*binding)) continue;
            if (const auto point = ui::ReachablePoint(binding->Owner())) return point;
        }
    }
    return {};
}

bool TurnsBack(Vec2 travel, Vec2 motion) {
    const auto onAxis = [&](int axis) { return std::abs(travel[axis]) > AimSlack && travel[axis] * motion[axis] < 0; };
    return onAxis(0) || onAxis(1);
}

}  // namespace

void DesktopControls::MoveMouse(Vec2 position, Vec2 motion) {
    if (Captured) {
        UnspentMotion += motion;
        return;
    }
    Pointer = position;
    Input::Get().Hover = position;
    if (PointerFinger) Input::Get().Move(*PointerFinger, position);
}

void DesktopControls::SetButton(bool down) {
    if (PointerFinger) Input::Get().Release(*std::exchange(PointerFinger, std::nullopt));
    SetKey(MouseKey, down && Captured);
    if (down && !Captured) Input::Get().Press(PointerFinger.emplace(NewFingerId()), Pointer);
}

void DesktopControls::SetKey(const std::string& key, bool down) {
    if (!down) return LiftKey(key);
    if (HeldKeys.contains(key) || Device::Get().WantsTextEntry) return;
    std::optional<int>& finger = HeldKeys[key];
    if (const auto point = ReachOf<KeyBinding>([&](const KeyBinding& binding) { return binding.Key == key; })) {
        Input::Get().Press(finger.emplace(NewFingerId()), *point);
    }
}

void DesktopControls::LiftKey(const std::string& key) {
    const auto held = HeldKeys.extract(key);
    if (held && held.mapped()) Input::Get().Release(*held.mapped());
}

void DesktopControls::ReleaseAll() {
    Input::Get().CancelAll();
    HeldKeys.clear();
    PointerFinger.reset();
    Aim.reset();
    UnspentMotion = {};
}

void DesktopControls::Update() {
    const bool wanted = ReachOf<PointerCapture>([](const PointerCapture&) { return true; }).has_value();
    if (std::exchange(Captured, wanted) != wanted) {
        SetButton(false);
        LiftAim();
        UnspentMotion = {};
        Input::Get().Hover.reset();
    }
    if (Captured) DragAim();
}

void DesktopControls::DragAim() {
    if (UnspentMotion == Vec2()) {
        if (Aim && (Aim->IdleSeconds += Time::RealDelta()) > AimRestSeconds) LiftAim();
        return;
    }
    // A finger that has just come down cannot move on the same frame, so the motion waits for the next.
    if (!Aim || TurnsBack(Aim->Travel, UnspentMotion)) return SetAimDown();
    Aim->Travel += std::exchange(UnspentMotion, {});
    Aim->IdleSeconds = 0;
    Input::Get().Move(Aim->Id, AimOrigin * Device::Get().ScreenSize + Aim->Travel);
}

void DesktopControls::SetAimDown() {
    LiftAim();
    Aim = AimFinger{NewFingerId()};
    Input::Get().Press(Aim->Id, AimOrigin * Device::Get().ScreenSize, true);
}

void DesktopControls::LiftAim() {
    if (Aim) Input::Get().Release(Aim->Id);
    Aim.reset();
}

int DesktopControls::NewFingerId() {
    LastFingerId = (LastFingerId + 1) % FingerIdCount;
    return FirstFingerId + LastFingerId;
}

}  // namespace engine
