// Small components that only templates use.

#include <glm/gtc/noise.hpp>

#include "engine/render/light.h"
#include "engine/render/particles.h"
#include "engine/scene/time.h"
#include "engine/ui/rect.h"
#include "lobby/effects/tweens.h"

namespace {

using engine::Handle;
using engine::Vec2;
using engine::Vec3;

/// Counts from its start, and only while it is shown.
class DestroyTimer : public engine::Component {
    void Start() override {
        After(LifeTime, [this] { engine::Destroy(Owner()); });
    }

    float LifeTime = 1;
    FIELDS(LifeTime)
};
REGISTER_COMPONENT(DestroyTimer)

/// Counts from its creation.
class DESTROY_Script : public engine::Component {
    // The countdown is handed over at creation, so it does not wait for Start as DestroyTimer
    // does.
    void OnCreate() override { engine::Destroy(Owner(), Auto_Destroy_Time); }

    float Auto_Destroy_Time = 1;
    FIELDS(Auto_Destroy_Time)
};
REGISTER_COMPONENT(DESTROY_Script)

class Particle_Event : public engine::Component {
    void Particle_Play(int Particle_Index) {
        // Plays the particle systems found under the chosen object. `at` throws for an index
        // outside the list, so the index set in a template must match its length.
        for (const auto& system : Parent_Particle_OJ.at(Particle_Index)->GetAllInChildren<render::Particles>())
            system->Play();
    }

    std::vector<Handle<engine::Object>> Parent_Particle_OJ;
    FIELDS(Parent_Particle_OJ)
    METHODS(Particle_Play)
};
REGISTER_COMPONENT(Particle_Event)

class Lightflicker : public engine::Component {
    static constexpr float NoiseRows = 6;

    void Start() override {
        if (!mylight) mylight = Owner().Get<render::Light>();
        // A random row of the noise for each light keeps several lights from flickering in step.
        randomintensity = engine::Random().Range(0.f, NoiseRows);
    }
    void Update() override {
        // Perlin noise lies roughly between -1 and 1, and this brings it to 0 to 1. A raw value of
        // 0 becomes 0.5, which with the default limits of 0.5 and 2.5 gives an intensity of 1.5.
        const float noise = 0.5f + 0.5f * glm::perlin(Vec2(randomintensity, engine::Time::Now()));
        mylight->Intensity = engine::Lerp(minFlickerIntensity, maxFlickerIntensity, noise);
    }

    float minFlickerIntensity = 0.5f, maxFlickerIntensity = 2.5f;
    engine::OptionalHandle<render::Light> mylight;  ///< Its own light when left out.
    FIELDS(minFlickerIntensity, maxFlickerIntensity, mylight)
    float randomintensity = 0;
};
REGISTER_COMPONENT(Lightflicker)

/// Moves a panel that was made elsewhere onto the lobby's canvas.
class SIZE_DELTA_Script : public ui::Element {
    void OnCreate() override {
        // The new parent comes first, so that the position and scale set below are relative to the
        // canvas. The rotation is left as it was.
        Owner().SetParent(engine::Find("Canvas"), engine::Keep::LocalPose);
        Owner().SetLocalPosition({});
        Owner().SetLocalScale(Vec3(1));
    }
};
REGISTER_COMPONENT(SIZE_DELTA_Script)

class BezierCurve_Controller : public engine::Component {
    void Update() override {
        // The points are read again each frame, so the curve follows its objects when they move.
        // Two inner points make it cubic, and none makes it a straight line.
        std::vector<Vec3> points{m_p_Start->Position()};
        for (const auto& point : m_pos_Num) points.push_back(point->Position());
        points.push_back(m_p_End->Position());
        Owner().SetPosition(engine::BezierPoint(std::move(points), m_rate));
    }

    // The place along the curve: 0 is the start object and 1 the end object.
    float m_rate = 0;
    Handle<engine::Object> m_p_Start, m_p_End;
    std::vector<Handle<engine::Object>> m_pos_Num;
    FIELDS(m_rate, m_p_Start, m_p_End, m_pos_Num)
};
REGISTER_COMPONENT(BezierCurve_Controller)

/// Moves, scales and turns its object each time that is shown: once, or to and fro for ever.
class LightTween_Effect_Script : public engine::Component {
    MEMBER_ENUM(CONTROL_KIND, COMPONENT, CODE)
    MEMBER_ENUM(PLAY_TYPE, ONCE, LOOP)

    void OnCreate() override { Reset(); }
    // Going back to the start pose here lets the next showing begin there, rather than where the
    // last one was cut off.
    void OnDisable() override { Reset(); }
    void OnEnable() override {
        // With CODE, showing the object plays nothing; it waits for LightTween_Start.
        if (Control_Kind == CONTROL_KIND::COMPONENT) Play();
    }

    void LightTween_Start() {
        // Without the reset, a second call would add new tweens to those still running.
        Reset();
        Play();
    }

    void Reset() {
        // Running tweens must end first, or they would overwrite the start pose set below. Only
        // the switched-on parts are touched, so a template's own position, scale or angle survives
        // when its switch is off.
        anim::KillTweens(Owner());
        if (Move_On) Owner().SetLocalPosition({Move_Start_Pos, 0});
        if (Scale_On) Owner().SetLocalScale({Scale_Start_Size, 1});
        if (Rotate_On) Owner().SetLocalEuler(Rotate_Start_Angle);
    }

    void Play() {
        if (Move_On) Style(anim::Move(Owner(), {Move_End_Pos, 0}, Move_Time), Move_Play_Type, Move_EaseType);
        if (Scale_On) Style(anim::Scale(Owner(), {Scale_End_Size, 1}, Scale_Time), Scale_Play_Type, Scale_EaseType);
        if (Rotate_On) Style(anim::Rotate(Owner(), Rotate_End_Angle, Rotate_Time), Rotate_Play_Type, Rotate_EaseType);
    }

    static void Style(anim::Tween tween, PLAY_TYPE type, anim::Ease ease) {
        // A single loop ends at the end pose, as Yoyo turns back only from the second loop on.
        tween.Eased(ease).Loops(type == PLAY_TYPE::LOOP ? anim::Tween::Endless : 1, anim::LoopType::Yoyo);
    }

    CONTROL_KIND Control_Kind{};
    bool Move_On = false, Scale_On = false, Rotate_On = false;
    Vec2 Move_Start_Pos, Move_End_Pos, Scale_Start_Size{1}, Scale_End_Size{1};
    Vec3 Rotate_Start_Angle, Rotate_End_Angle;
    float Move_Time = 1, Scale_Time = 1, Rotate_Time = 1;
    PLAY_TYPE Move_Play_Type{}, Scale_Play_Type{}, Rotate_Play_Type{};
    anim::Ease Move_EaseType{}, Scale_EaseType{}, Rotate_EaseType{};
    FIELDS(Control_Kind, Move_On, Move_Start_Pos, Move_End_Pos, Move_Time, Move_Play_Type, Move_EaseType, Scale_On,
           Scale_Start_Size, Scale_End_Size, Scale_Time, Scale_Play_Type, Scale_EaseType, Rotate_On, Rotate_Start_Angle,
           Rotate_End_Angle, Rotate_Time, Rotate_Play_Type, Rotate_EaseType)
    METHODS(LightTween_Start)
};
REGISTER_COMPONENT(LightTween_Effect_Script)

}  // namespace
