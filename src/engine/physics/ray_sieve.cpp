#include "engine/physics/ray_sieve.h"

#include <limits>
#include <unordered_map>

#include "engine/physics/shape.h"

namespace physics {
namespace {

/// The object whose pose in its root centres the whereabouts of `object` and of all below it.
engine::Object& TopOf(engine::Object& object) {
    engine::Object* top = &object;
    while (top->Parent() && top->Parent()->Parent()) top = top->Parent().Get();
    return *top;
}

}  // namespace

void RaySieve::Sort(const std::vector<Collider*>& live) {
    Figures.clear();
    std::unordered_map<engine::Object*, size_t> figureOf;
    for (int place = 0; place < std::ssize(live); ++place) {
        engine::Object& top = TopOf(live[place]->Owner());
        const auto [found, added] = figureOf.try_emplace(&top, Figures.size());
        if (added) Figures.push_back({&top, &top.Root(), {}});
        Figures[found->second].Members.push_back(place);
    }
    for (Figure& figure : Figures) Measure(figure, live);
    Known = true;
    ParentsVersion = engine::Object::ParentsVersion();
}

void RaySieve::Measure(Figure& figure, const std::vector<Collider*>& live) {
    figure.ReachesVersion = figure.Root->ReachesVersion();
    figure.Reach = 0;
    figure.Settled = true;
    for (const int place : figure.Members) {
        Collider& member = *live[place];
        const std::optional<engine::Sphere> bound = member.Bound();
        if (!bound) {
            figure.Reach = std::numeric_limits<float>::infinity();
            figure.Settled = figure.Settled && member.Static;
        } else {
            figure.Reach = std::max(figure.Reach, bound->Radius);
        }
    }
}

std::vector<Collider*> RaySieve::Near(const std::vector<Collider*>& live, const engine::Ray& ray, float length) {
    if (!Known || ParentsVersion != engine::Object::ParentsVersion()) Sort(live);
    std::vector<int> places;
    for (Figure& figure : Figures) {
        if (!figure.Settled || figure.ReachesVersion != figure.Root->ReachesVersion()) Measure(figure, live);
        // A larger sphere about the same centre lets through every ray that a member's own would.
        if (figure.Reach == std::numeric_limits<float>::infinity() ||
            PassesNear(ray, length, {figure.Top->Whereabouts().Center, figure.Reach})) {
            places.insert(places.end(), figure.Members.begin(), figure.Members.end());
        }
    }
    std::ranges::sort(places);
    std::vector<Collider*> near;
    near.reserve(places.size());
    for (const int place : places) near.push_back(live[place]);
    return near;
}

}  // namespace physics
