#include "engine/physics/ray_sieve.h"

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
    engine::Object& top = TopOf(live[place]->Owner());
    const auto [found, added] = FigureOf.try_emplace(&top, Figures.size());
    if (added) Figures.push_back({&top, &top.Root(), {}});
    Figure& figure = Figures[found->second];
    figure.Members.push_back(place);
    figure.Settled = false;
}

void RaySieve::Removed(int place) {
    if (!Known) return;
    for (size_t index = 0; index < Figures.size();) {
        Figure& figure = Figures[index];
        std::erase(figure.Members, place);
        for (int& member : figure.Members) member -= member > place;
        if (!figure.Members.empty()) {
            ++index;
            continue;
        }
        // Its top may be gone, and another object take its address.
        FigureOf.erase(figure.Top);
        if (index + 1 < Figures.size()) {
            figure = std::move(Figures.back());
            FigureOf[figure.Top] = index;
        }
        Figures.pop_back();
    }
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

bool RaySieve::Measure(Figure& figure, const std::vector<Collider*>& live) {
    figure.ReachesVersion = ReachesVersion(figure);
    figure.Reach = 0;
    figure.Settled = true;
    for (const int place : figure.Members) {
        Collider& member = *live[place];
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
        if (!Measure(figure, live)) {
            // Objects have been given other parents: sort the figures out afresh.
            Sort(live);
            for (Figure& sorted : Figures) Measure(sorted, live);
            break;
        }
    }
    std::vector<int> places;
    for (const Figure& figure : Figures) {
        // A larger sphere about the same centre lets through every ray that a member's own would.
        if (figure.Reach == Everywhere || PassesNear(ray, length, {figure.Top->Whereabouts().Center, figure.Reach})) {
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
