/*
 * Derives the eye, its axes and six clip planes from the two matrices, then tests spheres and
 * boxes against those planes.
 */
#include "engine/render/view.h"

#include <algorithm>

namespace render {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

View::View(const Mat4& worldToEye, const Mat4& projection) : WorldToClip(projection * worldToEye) {
    const Mat4 pose = glm::inverse(worldToEye);
    Right = glm::normalize(Vec3(pose[0]));
    Up = glm::normalize(Vec3(pose[1]));
    Forward = glm::normalize(Vec3(pose[2]));
    Eye = pose[3];
    // A parallel projection has its eye infinitely far back.
    constexpr float FarBack = 1e5f;
    if (projection[2][3] == 0) Eye -= Forward * FarBack;

    const Mat4 rows = glm::transpose(WorldToClip);
    for (int i = 0; i < int(Planes.size()); ++i) {
        // For i = 0 this is w - x and for i = 1 it is w + x, then y and z likewise; dividing by
        // the normal's length makes dot products world distances, comparable with a radius.
        const Vec4 plane = rows[3] + rows[i / 2] * (i % 2 ? 1.f : -1.f);
        Planes[i] = plane / glm::length(Vec3(plane));
    }
}

bool View::Sees(Vec3 centre, float radius) const {
    return std::ranges::all_of(Planes, [&](const Vec4& plane) { return glm::dot(plane, Vec4(centre, 1)) >= -radius; });
}

bool View::Sees(const Bounds& box) const {
    return std::ranges::all_of(Planes, [&](const Vec4& plane) {
        // Tests the corner furthest along the plane's normal: if that is behind, the whole box is.
        return glm::dot(plane, Vec4(glm::mix(box.Min, box.Max, glm::greaterThan(Vec3(plane), Vec3(0))), 1)) >= 0;
    });
}

}  // namespace render
