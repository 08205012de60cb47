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
    figure.Reaches.push_back(Everywhere);
    figure.Settled = false;
    collider.FigureIndex = found->second;
}

void RaySieve::Removed(Collider& collider) {
    if (!Known) return;
    const size_t index = collider.FigureIndex;
    Figure& figure = Figures[index];
    const auto member = std::ranges::find(figure.Members, &collider);
    figure.Reaches.erase(figure.Reaches.begin() + (member - figure.Members.begin()));
    figure.Members.erase(member);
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
    for (size_t place = 0; place < figure.Members.size(); ++place) {
        Collider& member = *figure.Members[place];
        if (&TopOf(member.Owner()) != figure.Top) return false;
        const std::optional<engine::Sphere> bound = member.Bound();
        figure.Reaches[place] = bound ? bound->Radius : Everywhere;
        if (!bound) {
            figure.Reach = Everywhere;
            figure.Settled = figure.Settled && member.Static;
        } else {
            figure.Reach = std::max(figure.Reach, bound->Radius);
        }
    }
    // Then its members are asked themselves.
    if (figure.Reach == Everywhere) std::ranges::fill(figure.Reaches, Everywhere);
    return figure.Top->Parent().Get() == figure.Root || (figure.Top == figure.Root && !figure.Root->Parent());
}

bool RaySieve::Candidate::MayMeet(const engine::Ray& ray, float length) const {
    // The collider's own sphere has the same centre, that of its figure, and the same radius while the measure holds.
    return Bound.Radius == Everywhere ? Subject->MayMeet(ray, length) : PassesNear(ray, length, Bound);
}

std::vector<RaySieve::Candidate> RaySieve::Near(const std::vector<Collider*>& live, const engine::Ray& ray,
                                                float length) {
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
        if (figure.Reach == Everywhere) {
            Passed.emplace_back(&figure, engine::Vec3());
            count += figure.Members.size();
            continue;
        }
        // A larger sphere about the same centre lets through every ray that a member's own would.
        const engine::Vec3 centre = figure.Top->Whereabouts().Center;
        if (PassesNear(ray, length, {centre, figure.Reach})) {
            Passed.emplace_back(&figure, centre);
            count += figure.Members.size();
        }
    }
    // A figure's colliders mostly go live together, so the figures in the order of their first are mostly the live
    // list's order already, and only a figure that gained one later needs the whole sorted.
    const auto serial = [](const Candidate& candidate) { return candidate.Subject->LiveSerial; };
    std::ranges::sort(Passed, {}, [](const auto& passed) { return passed.first->Members.front()->LiveSerial; });
    std::vector<Candidate> near;
    near.reserve(count);
    for (const auto& [figure, centre] : Passed) {
        for (size_t place = 0; place < figure->Members.size(); ++place) {
            near.push_back({figure->Members[place], {centre, figure->Reaches[place]}});
        }
    }
    if (!std::ranges::is_sorted(near, {}, serial)) std::ranges::sort(near, {}, serial);
    return near;
}

}  // namespace physics
