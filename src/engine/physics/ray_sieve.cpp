#include "engine/physics/ray_sieve.h"

#include <algorithm>
#include <limits>

#include "engine/physics/shape.h"

namespace physics {
namespace {

constexpr float Everywhere = std::numeric_limits<float>::infinity();

/// The object whose pose in its root centres the whereabouts of `object` and of all below it.
engine::Object& TopOf(engine::Object& object) {
    return object.Top();
}

}  // namespace

void RaySieve::Added(const std::vector<Collider*>& live, int place) {
    if (!Known) return;
    Collider& collider = *live[place];
    engine::Object& top = TopOf(collider.Owner());
    const auto [found, added] = FigureOf.try_emplace(&top, Figures.size());
    if (added) Figures.push_back({&top, &top.Root(), {}});
    Figure& figure = Figures[found->second];
    figure.Members.push_back(&collider);
    figure.Settled = false;
    collider.FigureIndex = found->second;
}

void RaySieve::Removed(Collider& collider) {
    if (!Known) return;
    const size_t index = collider.FigureIndex;
    Figure& figure = Figures[index];
    std::erase(figure.Members, &collider);
    if (!figure.Members.empty()) return;
    // Its top may be gone, and another object take its address.
    FigureOf.erase(figure.Top);
    if (index + 1 < Figures.size()) {
        figure = std::move(Figures.back());
        FigureOf[figure.Top] = index;
        for (Collider* member : figure.Members) member->FigureIndex = index;
    }
    Figures.pop_back();
}

void RaySieve::Sort(const std::vector<Collider*>& live) {
    Figures.clear();
    FigureOf.clear();
    Known = true;
    for (int place = 0; place < std::ssize(live); ++place) Added(live, place);
}

uint32_t RaySieve::ReachesVersion(const Figure& figure) {
    // Both only grow, so their sum changes whenever either does.
    return figure.Root->ReachesVersion() + (figure.Top != figure.Root ? figure.Top->ReachesVersion() : 0);
}

bool RaySieve::Measure(Figure& figure) {
    figure.ReachesVersion = ReachesVersion(figure);
    figure.Reach = 0;
    figure.Settled = true;
    for (Collider* const collider : figure.Members) {
        Collider& member = *collider;
        if (&TopOf(member.Owner()) != figure.Top) return false;
        const std::optional<engine::Sphere> bound = member.Bound();
        if (!bound) {
            figure.Reach = Everywhere;
            figure.Settled = figure.Settled && member.Static;
        } else {
            figure.Reach = std::max(figure.Reach, bound->Radius);
        }
    }
    return figure.Top->Parent().Get() == figure.Root || (figure.Top == figure.Root && !figure.Root->Parent());
}

std::vector<Collider*> RaySieve::Near(const std::vector<Collider*>& live, const engine::Ray& ray, float length) {
    if (!Known) Sort(live);
    for (Figure& figure : Figures) {
        if (figure.Settled && figure.ReachesVersion == ReachesVersion(figure)) continue;
        if (!Measure(figure)) {
            // Objects have been given other parents: sort the figures out afresh.
            Sort(live);
            for (Figure& sorted : Figures) Measure(sorted);
            break;
        }
    }
    Passed.clear();
    size_t count = 0;
    for (const Figure& figure : Figures) {
        // A larger sphere about the same centre lets through every ray that a member's own would.
        if (figure.Reach == Everywhere || PassesNear(ray, length, {figure.Top->Whereabouts().Center, figure.Reach})) {
            Passed.push_back(&figure);
            count += figure.Members.size();
        }
    }
    // A figure's colliders mostly go live together, so the figures in the order of their first are mostly the live
    // list's order already, and only a figure that gained one later needs the whole sorted.
    const auto serial = [](const Collider* collider) { return collider->LiveSerial; };
    std::ranges::sort(Passed, {}, [&](const Figure* figure) { return serial(figure->Members.front()); });
    std::vector<Collider*> near;
    near.reserve(count);
    for (const Figure* figure : Passed) near.insert(near.end(), figure->Members.begin(), figure->Members.end());
    if (!std::ranges::is_sorted(near, {}, serial)) std::ranges::sort(near, {}, serial);
    return near;
}

}  // namespace physics
