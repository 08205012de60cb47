#pragma once

#include <string>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/noise.h"

namespace render {

/// Throws out small pictures. A pair of numbers is a range, from which each particle draws its own value. Lengths
/// are multiplied by the object's scale.
class Particles : public Drawable {
public:
    /// Which of the object's axes a particle is seen from, if it does not turn to the camera.
    MEMBER_ENUM(Side, Camera, Up, Forward)

    /// Starts it again, and the active systems below it.
    void Play();
    /// Ends the emission, here and below; particles in flight live on.
    void Stop();
    bool IsPlaying() const { return Emitting || !Alive.empty(); }
    int Count() const { return int(Alive.size()); }
    void AddTo(DrawList& list) override;

    std::string Picture = "glow";  ///< In content/particles.
    float Additive = 0;            ///< 0 covers what is behind, 1 adds light to it.
    Side Facing = Side::Camera;

    // When
    bool AutoPlay = true;  ///< Plays each time it is shown.
    float Delay = 0;
    int Burst = 0;   ///< At the start, and at each loop.
    float Rate = 0;  ///< A second, for the duration.
    float Duration = 1;
    bool Loop = false;
    bool Prewarm = false;   ///< Begins as if it had been playing for long.
    bool RealTime = false;  ///< Ignores the time scale.

    // Where and how fast
    engine::Vec3 Area{0};  ///< Half the size of the ellipsoid that they start in.
    engine::Vec3 Direction = engine::AxisUp;
    float Spread = 0;  ///< Degrees from the direction; 180 is every way.
    engine::Vec2 Speed{0};
    float Gravity = 0;   ///< Metres a second squared; negative rises.
    float Drag = 0;      ///< How fast the speed dies away, a second.
    bool Local = false;  ///< Whether they move with the object.
    bool Lands = false;  ///< Whether they stop at height 0.

    // How they look
    engine::Vec2 Life{1};
    engine::Vec2 Size{0.2f};
    std::vector<float> Growth{1};           ///< Multiplies the size, spread evenly over a life.
    std::vector<engine::Color> Colors{{}};  ///< Spread evenly over a life.
    engine::Vec2 Angle{0, 360};
    engine::Vec2 Spin{0};
    float Stretch = 0;  ///< Seconds of travel by which the picture's width is drawn out along its motion.

    FIELDS(Picture, Additive, Facing, AutoPlay, Delay, Burst, Rate, Duration, Loop, Prewarm, RealTime, Area, Direction,
           Spread, Speed, Gravity, Drag, Local, Lands, Life, Size, Growth, Colors, Angle, Spin, Stretch)
    METHODS(Play, Stop)

private:
    struct Particle {
        engine::Vec3 Position, Velocity;
        float Age, Life, Size, Angle, Spin;
    };

    void OnLoad(const engine::Node& source) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void Begin();
    void Advance(float seconds);
    void Emit(float seconds);
    void Spawn();
    engine::Vec3 Heading();
    float WorldScale() const { return std::abs(Owner().Scale().x); }

    std::vector<Particle> Alive;
    Dice Chance{0};
    bool Emitting = false;
    bool BurstIsDue = false;
    float Clock = 0;  ///< Negative during the delay.
    float Owed = 0;
};

}  // namespace render
