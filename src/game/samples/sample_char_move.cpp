#include "engine/physics/capsule_mover.h"
#include "engine/scene/device.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"

using engine::Vec2;
using engine::Vec3;

/// A free first-person walker to place in a scene, for looking it over: a finger on the left half of the screen is a
/// stick that walks, and one on the right half looks around. Bind a button to Jump.
class Sample_Char_Move_Script : public engine::Component {
public:
    void Jump() {
        if (Character_Controller->IsGrounded()) Move_Dir.y = Jump_Force;
    }

private:
    static constexpr float LookRate = 200;
    static constexpr float LookEasing = 15;
    static constexpr float StickRate = 0.3f;
    static constexpr float FullTurn = 360;

    struct Finger {
        int Id;
        Vec2 Start;
    };

    void Update() override {
        Angle_Operation();
        Move_Operation();
    }

    void Angle_Operation() {
        const float dt = engine::Time::Delta();
        if (const engine::Touch* touch = Follow(Looking, true)) {
            EulerAngleY += touch->Delta.x * dt * dt * LookRate;
            EulerAngleX -= touch->Delta.y * dt * dt * LookRate;
        }
        EulerAngleX = Clamp_Angle(EulerAngleX, Limit_Min_X, Limit_Max_X);
        Camera_Transform->SetRotation(glm::slerp(Camera_Transform->Rotation(),
                                                 engine::FromEuler({EulerAngleX, EulerAngleY, 0}),
                                                 std::min(dt * LookEasing, 1.f)));
    }

    void Move_Operation() {
        const float dt = engine::Time::Delta();
        const engine::Touch* touch = Follow(Walking, false);
        const Vec2 stick = touch ? (touch->Position - Walking->Start) * dt * StickRate : Vec2(0);
        const Vec3 heading = Camera_Transform->Rotation() * Vec3(stick.x, 0, stick.y);
        Move_Dir = {heading.x, Move_Dir.y, heading.z};
        if (!Character_Controller->IsGrounded()) Move_Dir.y += Gravity * dt;
        Character_Controller->Move(Move_Dir * Move_Speed * dt);
    }

    /// The touch of that finger, which is the first to have come down on its half of the screen.
    static const engine::Touch* Follow(std::optional<Finger>& finger, bool rightHalf) {
        const float middle = engine::Device::Get().ScreenSize.x / 2;
        for (const engine::Touch& touch : engine::Input::Get().Touches()) {
            const bool beginsHere =
                touch.Phase == engine::TouchPhase::Began && (touch.Position.x >= middle) == rightHalf;
            if (!finger && beginsHere) finger = {touch.Id, touch.Position};
            if (finger && finger->Id == touch.Id && !touch.IsOver()) return &touch;
        }
        finger.reset();
        return nullptr;
    }

    static float Clamp_Angle(float angle, float min, float max) {
        return std::clamp(std::fmod(angle, FullTurn), min, max);
    }

    float Move_Speed = 5;
    float Gravity = -9.81f;
    float Jump_Force = 3;
    float Limit_Min_X = -80;  ///< Of the pitch, in degrees.
    float Limit_Max_X = 50;
    engine::Handle<physics::CapsuleMover> Character_Controller;
    engine::Handle<engine::Object> Camera_Transform;
    FIELDS(Move_Speed, Gravity, Jump_Force, Limit_Min_X, Limit_Max_X, Character_Controller, Camera_Transform)
    METHODS(Jump)

    std::optional<Finger> Looking;
    std::optional<Finger> Walking;
    Vec3 Move_Dir;
    float EulerAngleX = 0;
    float EulerAngleY = 0;
};

REGISTER_COMPONENT(Sample_Char_Move_Script)
