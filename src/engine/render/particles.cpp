/*
 * Simulates short-lived sprites and adds them to a draw list. While it plays, each late update
 * runs Advance, which moves and ages the particles, removes the expired and then lets Emit spawn
 * new ones. Stop only ends the emission, so updates go on until the last particle has died.
 * Particles are kept in the object's space if Local is set, otherwise in world space from birth.
 */
#include "engine/render/particles.h"

#include <utility>

#include "engine/render/draw_list.h"
#include "engine/render/stage.h"
#include "engine/scene/time.h"

namespace render {

using engine::Vec3;

REGISTER_COMPONENT(Particles)

namespace {

constexpr float PrewarmStep = 0.1f;
constexpr float LandingHeight = 0.03f;

template <class T>
T Sample(const std::vector<T>& values, float share) {
    // Three values and a share of 0.75 give 1.5, halfway between the second and the third. The
    // size must not be 0 here, which is why OnLoad checks for empty lists.
    const float along = share * float(values.size() - 1);
    const auto before = size_t(along);
    return engine::Lerp(values[before], values[std::min(before + 1, values.size() - 1)], along - float(before));
}

}  // namespace

void Particles::OnLoad(const engine::Node& source) {
    RequirePicture(Picture, source);
    if (Growth.empty() || Colors.empty()) source.Fail("Growth and Colors need a value each");
    if (Duration <= 0 || Life.x <= 0 || Life.y <= 0) source.Fail("Duration and Life must be above 0");
}

void Particles::OnEnable() {
    Drawable::OnEnable();
    Chance = Dice(Dice(Stage::Get().NextSerial()).NextSeed());
    if (AutoPlay) Begin();
}

void Particles::OnDisable() {
    Drawable::OnDisable();
    Alive.clear();
    Emitting = false;
}

void Particles::Play() {
    for (const auto& system : Owner().GetAllInChildren<Particles>()) system->Begin();
}

void Particles::Stop() {
    for (const auto& system : Owner().GetAllInChildren<Particles>()) system->Emitting = false;
}

// Nothing is emitted before the late update, so whoever has just made the object can still place it.
void Particles::Begin() {
    Emitting = BurstIsDue = true;
    Clock = -Delay;
    Owed = 0;
}

void Particles::LateUpdate() {
    if (Prewarm && Emitting && BurstIsDue && Alive.empty()) {
        // Runs through the longest life, so that the first picture shows particles of mixed ages;
        // a Life.y of 2 takes about 20 steps.
        for (float time = 0; time < Life.y; time += PrewarmStep) Advance(PrewarmStep);
    }
    if (IsPlaying()) Advance(RealTime ? engine::Time::RealDelta() : engine::Time::Delta());
}

void Particles::Advance(float seconds) {
    // The exponential makes drag over two half steps equal to drag over a whole one. Local
    // particles are scaled when drawn, so their gravity is not scaled here.
    const float kept = std::exp(-Drag * seconds), fall = Gravity * seconds * (Local ? 1 : WorldScale());
    for (Particle& particle : Alive) {
        particle.Age += seconds;
        particle.Velocity = particle.Velocity * kept - engine::AxisUp * fall;
        particle.Position += particle.Velocity * seconds;
        particle.Angle += particle.Spin * seconds;
        if (Lands && particle.Position.y < LandingHeight) {
            particle.Position.y = LandingHeight;
            particle.Velocity = {};
            particle.Spin = 0;
        }
    }
    // Comes before Emit, so new particles are first drawn at age 0 and none past its life reaches
    // AddTo.
    std::erase_if(Alive, [](const Particle& particle) { return particle.Age >= particle.Life; });
    if (Emitting) Emit(seconds);
}

void Particles::Emit(float seconds) {
    Clock += seconds;
    if (Clock < 0) return;
    // Fractions carry over: a Rate of 25 with steps of 0.02 seconds owes 0.5 a step, so one
    // particle spawns every second step.
    Owed += Rate * seconds + float(std::exchange(BurstIsDue, false) ? Burst : 0);
    for (; Owed >= 1; --Owed) Spawn();
    if (Clock < Duration) return;
    Emitting = BurstIsDue = Loop;
    // Keeps the overshoot, so that loops do not drift.
    Clock -= Duration;
}

Vec3 Particles::Heading() {
    // Drawing the cosine evenly, not the angle, spreads the headings evenly over the cone's cap
    // instead of crowding them at its middle.
    const float along = Chance.Between(std::cos(glm::radians(Spread)), 1), aside = std::sqrt(1 - along * along);
    const float round = glm::radians(Chance.Between(0, 360));
    return engine::FromToRotation(engine::AxisForward, Direction) *
           Vec3(aside * std::cos(round), aside * std::sin(round), along);
}

void Particles::Spawn() {
    // Age is not named here and so starts at 0.
    Particle particle{.Position = Chance.InSphere() * Area, .Velocity = Heading()};
    particle.Velocity *= Chance.Between(Speed);
    particle.Life = Chance.Between(Life);
    particle.Size = Chance.Between(Size);
    particle.Angle = Chance.Between(Angle);
    particle.Spin = Chance.Between(Spin);
    if (!Local) {
        particle.Position = Owner().ToWorld(particle.Position);
        particle.Velocity = Owner().Rotation() * particle.Velocity * WorldScale();
    }
    Alive.push_back(particle);
}

void Particles::AddTo(DrawList& list) {
    const Vec3 right = Facing == Side::Camera ? list.From.Right : Owner().Right();
    const Vec3 top = Facing == Side::Camera ? list.From.Up : Facing == Side::Up ? Owner().Forward() : Owner().Up();
    for (const Particle& particle : Alive) {
        const float share = particle.Age / particle.Life;
        const float half = particle.Size * Sample(Growth, share) * WorldScale() / 2;
        const Vec3 centre = Local ? Owner().ToWorld(particle.Position) : particle.Position;
        const Vec3 trail =
            (Local ? Owner().Rotation() * particle.Velocity * WorldScale() : particle.Velocity) * Stretch / 2.f;
        // A corner lies at most 1.41 times `half` plus the trail away, so this radius covers the
        // whole picture.
        if (!list.From.Sees(centre, 2 * half + glm::length(trail))) continue;

        const float sine = std::sin(glm::radians(particle.Angle)), cosine = std::cos(glm::radians(particle.Angle));
        Vec3 toRight = (right * cosine + top * sine) * half, toTop = (top * cosine - right * sine) * half;
        // A trail overrides Angle and the axes chosen by Facing: the width follows the motion, and
        // the height stands across both the motion and the line to the eye. Unscaled, a size of
        // 0.2, a speed of 10 and a Stretch of 0.1 make it 1.2 long.
        if (trail != Vec3(0)) {
            toRight = engine::Normalized(trail) * half + trail;
            toTop = engine::Normalized(glm::cross(trail, list.From.Eye - centre)) * half;
        }
        // The sprite takes the address of Picture, so this component must outlive the use of the
        // list.
        list.Sprites.push_back({.Picture = &Picture,
                                .Corners = SpriteDraw::Around(centre, toRight, toTop),
                                .Color = Sample(Colors, share).Rgba(),
                                .Additive = Additive,
                                .IsDecal = Facing == Side::Up});
    }
}

}  // namespace render
