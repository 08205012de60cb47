#pragma once

// Internal to the physics module.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/collider.h"

namespace physics {

/// Passes over whole figures that a ray misses. Every collider below one object just under a root has its whereabouts
/// centred on the same point, so one sphere about that point, as wide as the widest of them, stands for them all.
/// A figure's width is worked out again only when its root's or its top's ReachesVersion changes (so that a health bar
/// scaled at every frame does not make the zombie below the same root measured again), when it gains a collider, or
/// while one of its volumes is still to be built; its centre is taken afresh for each ray, so turning bones and
/// moving figures cost nothing here.
class RaySieve {
public:
    /// A collider that a ray may meet, with the bound that its figure's measure found for it.
    struct Candidate {
        Collider* Subject;
        /// While its figure's measure holds, the MayMeet of the collider is true exactly where the ray passes near this.
        /// Of infinite radius where the collider has no bound, or its figure has a member without one.
        engine::Sphere Bound;

        /// As the collider's own MayMeet, without climbing from its object to the top of the figure again.
        bool MayMeet(const engine::Ray& ray, float length) const;
    };

    /// The live list has gained `place`, its last.
    void Added(const std::vector<Collider*>& live, int place);
    /// The live list has lost it.
    void Removed(Collider& collider);
    /// Those of `live` whose MayMeet may be true for this ray, in the same order.
    std::vector<Candidate> Near(const std::vector<Collider*>& live, const engine::Ray& ray, float length);

private:
    struct Figure {
        engine::Object* Top;
        engine::Object* Root;
        std::vector<Collider*> Members;  ///< In the order of the live list.
        /// Of the members' bounds, as last measured; infinite for all where one has none.
        std::vector<float> Reaches;
        uint32_t ReachesVersion = 0;
        float Reach = 0;
        bool Settled = false;  ///< Every member has a bound, or is scenery, which never has one.
    };

    void Sort(const std::vector<Collider*>& live);
    /// Changes whenever the figure's width may have.
    static uint32_t ReachesVersion(const Figure& figure);
    /// False when a member has gone over to another figure.
    static bool Measure(Figure& figure);

    bool Known = false;
    std::vector<Figure> Figures;
    std::unordered_map<engine::Object*, size_t> FigureOf;  ///< By top.
    /// Kept between rays, for its room: the figures that a ray passes near, with their centres.
    std::vector<std::pair<const Figure*, engine::Vec3>> Passed;
};

}  // namespace physics
