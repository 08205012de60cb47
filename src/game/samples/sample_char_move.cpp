/*
 * Turns touches into a walking, jumping first-person view. Each frame first turns the camera and
 * then moves the capsule, so that the walk follows the heading just set. Looking and walking each
 * claim one finger by its id when it lands and keep it until it lifts, even if it slides into the
 * other half. Move_Dir carries the vertical speed from frame to frame, which is how Jump reaches
 * the next move.
 */
#include "engine/physics/capsule_mover.h"
#include "engine/scene/device.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"

using engine::Vec3;

/// A free first-person walker to place in a scene, for looking it over: a finger on the left half of the screen is a
/// stick that walks, and one on the right half looks around. Bind a button to Jump.
class Sample_Char_Move_Script : public engine::Component {
public:
    // Only sets the vertical speed; Move_Operation applies it, scaled by Move_Speed like the walk.
    // With the defaults, 3 * 5 gives a start of 15 units a second.
    void Jump() {
        if (Character_Controller->IsGrounded()) Move_Dir.y = Jump_Force;
    }

private:
    static constexpr float LookRate = 200;
    static constexpr float LookEasing = 15;
    static constexpr float StickRate = 0.3f;

    void OnCreate() override {
        // The camera fills the screen, so its width is the screen's.
        Screen_Width = static_cast<int>(engine::Device::Get().ScreenSize.x);
        Screen_Width_Half = Screen_Width / 2;
    }

    void Update() override {
        Angle_Operation();
        Move_Operation();
    }

    void Angle_Operation() {
        const float dt = engine::Time::Delta();
        float dx = 0, dy = 0;
        for (const engine::Touch& touch : engine::Input::Get().Touches()) {
            if (touch.IsOver()) {
                // Only the finger that owns the look frees it; lifting another one changes
                // nothing.
                if (Touch_Angle_Check && touch.Id == Touch_Angle_fingerId) {
                    Touch_Angle_Check = false;
                    Touch_Angle_fingerId = -1;
                    Before_MouseX = Before_MouseY = 0;
                }
                continue;
            }
            if (touch.Phase == engine::TouchPhase::Began && !Touch_Angle_Check &&
                touch.Position.x >= Screen_Width_Half) {
                Touch_Angle_Check = true;
                Touch_Angle_fingerId = touch.Id;
                Before_MouseX = touch.Position.x;
                Before_MouseY = touch.Position.y;
            }
            // A finger that has just landed comes through here too, with a difference of 0, so the
            // view does not jump. The stored position then follows the finger, so holding it still
            // stops the turn.
            if (Touch_Angle_Check && touch.Id == Touch_Angle_fingerId) {
                dx = (Before_MouseX - touch.Position.x) * dt;
                dy = (Before_MouseY - touch.Position.y) * dt;
                Before_MouseX = touch.Position.x;
                Before_MouseY = touch.Position.y;
            }
        }
        EulerAngleY -= dx * (dt * LookRate);
        EulerAngleX += dy * (dt * LookRate);
        EulerAngleX = Clamp_Angle(EulerAngleX, Limit_Min_X, Limit_Max_X);
        // The camera covers a share of the remaining turn: at 60 frames a second 15 / 60, a
        // quarter. The cap at 1 keeps frames longer than 1/15 second from overshooting.
        Camera_Transform->SetRotation(glm::slerp(Camera_Transform->Rotation(),
                                                 engine::FromEuler({EulerAngleX, EulerAngleY, 0}),
                                                 std::min(dt * LookEasing, 1.f)));
    }

    void Move_Operation() {
        const float dt = engine::Time::Delta();
        float horizontal = 0, vertical = 0;
        for (const engine::Touch& touch : engine::Input::Get().Touches()) {
            if (touch.IsOver()) {
                if (Touch_Move_Check && touch.Id == Touch_Move_fingerId) {
                    Touch_Move_Check = false;
                    Touch_Move_fingerId = -1;
                }
                continue;
            }
            if (touch.Phase == engine::TouchPhase::Began && !Touch_Move_Check &&
                touch.Position.x <= Screen_Width_Half) {
                Touch_Move_Check = true;
                Touch_Move_fingerId = touch.Id;
                Before_Move_X = touch.Position.x;
                Before_Move_Y = touch.Position.y;
            }
            // Unlike the look, this measures from where the finger landed, so a finger held off
            // that point keeps walking, and faster the further away it is.
            if (Touch_Move_Check && touch.Id == Touch_Move_fingerId) {
                horizontal = (touch.Position.x - Before_Move_X) * (dt * StickRate);
                vertical = (touch.Position.y - Before_Move_Y) * (dt * StickRate);
            }
        }
        const Vec3 heading = Camera_Transform->Rotation() * Vec3(horizontal, 0, vertical);
        // The heading's y is dropped, so looking up or down does not lift or sink the walker,
        // while the old vertical speed stays for gravity to build on.
        Move_Dir = {heading.x, Move_Dir.y, heading.z};
        if (!Character_Controller->IsGrounded()) Move_Dir.y += Gravity * dt;
        Character_Controller->Move(Move_Dir * Move_Speed * dt);
    }

    /// Brings a pitch that went round once back within a turn, then holds it within the limits.
    static float Clamp_Angle(float angle, float min, float max) {
        // One turn at most is taken off or added: 370 becomes 10, which lies within -80 to 50,
        // where clamping alone would give 50.
        if (angle < -360) angle += 360;
        if (angle > 360) angle -= 360;
        return std::clamp(angle, min, max);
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

    int Screen_Width = 0;
    int Screen_Width_Half = 0;
    bool Touch_Move_Check = false;
    int Touch_Move_fingerId = -1;
    bool Touch_Angle_Check = false;
    int Touch_Angle_fingerId = -1;
    Vec3 Move_Dir{0};
    float EulerAngleX = 0;
    float EulerAngleY = 0;
    float Before_Move_X = 0;
    float Before_Move_Y = 0;
    float Before_MouseX = 0;
    float Before_MouseY = 0;
};

REGISTER_COMPONENT(Sample_Char_Move_Script)
