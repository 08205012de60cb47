#pragma once

// Internal to the physics module.

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace physics {

/// Passes over whole figures that a ray misses. Every collider below one object just under a root has its whereabouts
/// centred on the same point, so one sphere about that point, as wide as the widest of them, stands for them all.
/// A figure's width is worked out again only when its root's ReachesVersion changes, or while one of its volumes is
/// still to be built; its centre is taken afresh for each ray, so turning bones and moving figures cost nothing here.
class RaySieve {
public:
    void Forget() { Known = false; }
    /// Those of `live` whose MayMeet may be true for this ray, in the same order.
    std::vector<Collider*> Near(const std::vector<Collider*>& live, const engine::Ray& ray, float length);

private:
    struct Figure {
        engine::Object* Top;
        engine::Object* Root;
        std::vector<int> Members;  ///< Places in the live list, rising.
        uint32_t ReachesVersion = 0;
        float Reach = 0;
        bool Settled = false;  ///< Every member has a bound, or is scenery, which never has one.
    };

    void Sort(const std::vector<Collider*>& live);
    static void Measure(Figure& figure, const std::vector<Collider*>& live);

    bool Known = false;
    uint64_t ParentsVersion = 0;
    std::vector<Figure> Figures;
};

}  // namespace physics
