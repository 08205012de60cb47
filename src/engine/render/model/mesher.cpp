/*
 * Turns one shell into triangles at the end of a model's arrays. `AddShell` first settles the
 * geometry, in an order that matters: roughen, place, mend the winding, drop slivers. The result
 * then goes to the solid mesh, to the drawn mesh, to both or to neither. For drawing, a `Mesher`
 * makes one facet with shared vertices of the smooth faces and a facet of its own for each flat
 * one. Styles and skins are looked up by section, so the sections of the shell must match the span
 * of styles.
 */
#include "engine/render/model/mesher.h"

#include <algorithm>
#include <map>

#include "engine/core/read.h"
#include "engine/render/surfaces.h"

namespace render {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float SmallestArea = 1e-9f;

int BoneIndex(Model& model, const Node& bone, bool swapsSides) {
    std::string name = bone.Text();
    // In a mirror image "Hand_L" becomes "Hand_R", so one recipe of an arm serves both sides.
    if (swapsSides && (name.ends_with("_L") || name.ends_with("_R"))) name.back() = name.back() == 'L' ? 'R' : 'L';
    const int index = int(std::ranges::find(model.Bones, name) - model.Bones.begin());
    // Reached only when the list is full and the name is not in it. The model's own object takes
    // one of the places, which leaves 47 for named bones.
    if (index == MaxBones) bone.Fail(fmt::format("a model has at most {} bones", MaxBones - 1));
    if (index == int(model.Bones.size())) model.Bones.push_back(name);
    return index;
}

Skin ReadSkin(Model& model, const Node& bone, bool swapsSides) {
    // Without a bone the vertex follows index 0, the model's own object.
    if (!bone) return {};
    if (bone.IsScalar()) return {{BoneIndex(model, bone, swapsSides), 0}};
    const std::vector<Node>& items = bone.Items();
    if (items.size() != 2 && items.size() != 3) bone.Fail("expected a bone, or [first, second, share of the second]");
    return {{BoneIndex(model, items[0], swapsSides), BoneIndex(model, items[1], swapsSides)},
            items.size() == 3 ? items[2].As<float>() : 0.5f};
}

/// Points that coincide move alike, so no gap opens.
void Roughen(Shell& shell, float amount, Dice& dice) {
    constexpr float CellsPerMetre = 500;
    const int salt = dice.Below(1 << 16);
    for (Shell::Point& point : shell.Points) {
        // The shift depends only on the 2 mm cell and the salt, not on the point's index, which is
        // what keeps coinciding points together. The cell is fixed before the loop changes the
        // position.
        const glm::ivec3 cell(glm::round(point.Position * CellsPerMetre));
        for (int axis = 0; axis < 3; ++axis) {
            point.Position[axis] += amount * (2 * CellNoise(cell.x + salt * (axis + 1), cell.y, cell.z + axis) - 1);
        }
    }
}

/// Floors are mapped from above and walls from straight ahead, so that bricks lie level and run on across parts.
Vec2 ProjectFlat(Vec3 point, Vec3 normal) {
    // Beyond 0.75 the face is within about 41 degrees of level. Below it the normal is far enough
    // from vertical for the cross product to have a length to normalize.
    if (std::abs(normal.y) > 0.75f) return {point.x, point.z};
    return {glm::dot(point, glm::normalize(glm::cross(normal, engine::AxisUp))), -point.y};
}

/// One slanted projection serves a whole rounded part, which then has no seam.
Vec2 ProjectRounded(Vec3 point) {
    return {point.x + point.z * 0.7f, point.z * 0.5f - point.y};
}

class Mesher {
public:
    Mesher(Model& model, const Shell& shell, std::span<const Style> sections, bool swapsSides)
        : Target(model), Source(shell), Sections(sections) {
        for (const Style& style : sections) Skins.push_back(ReadSkin(model, style.Bone, swapsSides));
    }

    void AddFlat(const Shell::Face& face) {
        const Vec3 normal = glm::normalize(Source.AreaVector(face));
        Facet facet = BeginFacet(true);
        for (const int corner : face.Corners) {
            AddVertex(corner, face.Section, normal, ProjectFlat(Source.Points[corner].Position, normal));
        }
        // `Triangulate` gives positions within the face's corners, and the vertices were added in
        // that same order.
        for (const int at : Source.Triangulate(face)) Target.Indices.push_back(facet.FirstVertex + at);
        EndFacet(facet);
    }

    /// Faces share a vertex where they share a section, so a change of colour at a ring stays crisp.
    void AddSmooth(std::span<const Shell::Face> faces) {
        const std::vector<Vec3> normals = SmoothNormals(faces);
        Facet facet = BeginFacet(false);
        // Keyed by corner and section: a corner between two sections becomes two vertices with
        // different styles but the same normal, so the shading still runs on smoothly.
        std::map<std::pair<int, int>, uint32_t> added;
        for (const Shell::Face& face : faces) {
            for (const int at : Source.Triangulate(face)) {
                const int corner = face.Corners[at];
                // The size is read before `AddVertex` runs, so it is the index the new vertex will
                // get.
                const auto [entry, isNew] = added.try_emplace({corner, face.Section}, Target.Vertices.size());
                if (isNew)
                    AddVertex(corner, face.Section, normals[corner], ProjectRounded(Source.Points[corner].Position));
                Target.Indices.push_back(entry->second);
            }
        }
        EndFacet(facet);
    }

private:
    std::vector<Vec3> SmoothNormals(std::span<const Shell::Face> faces) const {
        // The points of a ring of radius 0 are one point, and get one normal.
        std::vector<int> same(Source.Points.size());
        // Only neighbours in the list are compared, so points that coincide must follow one
        // another: positions A, A, A, B give 0, 0, 0, 3. Exact equality works because roughening
        // and placing move equal points equally.
        for (size_t i = 1; i < same.size(); ++i) {
            same[i] = Source.Points[i].Position == Source.Points[i - 1].Position ? same[i - 1] : int(i);
        }
        std::vector<Vec3> sums(same.size(), Vec3(0)), normals;
        for (const Shell::Face& face : faces) {
            const Vec3 normal = glm::normalize(Source.AreaVector(face));
            for (const int corner : face.Corners) sums[same[corner]] += normal;
        }
        // The sum is zero for a point that no smooth face uses or whose normals cancel out;
        // normalizing it would give NaN.
        for (const int point : same)
            normals.push_back(sums[point] == Vec3(0) ? engine::AxisUp : glm::normalize(sums[point]));
        return normals;
    }

    // The style comes from the face's section but the skin from the point's own, so faces that
    // meet at a ring move together there.
    void AddVertex(int corner, int section, Vec3 normal, Vec2 projected) {
        const Shell::Point& point = Source.Points[corner];
        const Style& style = Sections[section];
        Target.Vertices.push_back({point.Position, normal, style.ColorAt(point.Position), style.Glow,
                                   projected / Surfaces()[style.Surface].Size, float(style.Surface), style.Gloss,
                                   Skins[point.Section]});
        Target.Extent.Add(point.Position);
    }

    Facet BeginFacet(bool isFlat) const {
        return {uint32_t(Target.Vertices.size()), 0, uint32_t(Target.Indices.size()), 0, isFlat,
                Sections[0].CastsShadow};
    }

    void EndFacet(Facet facet) {
        facet.VertexCount = uint32_t(Target.Vertices.size()) - facet.FirstVertex;
        facet.IndexCount = uint32_t(Target.Indices.size()) - facet.FirstIndex;
        // A smooth part may consist of caps alone, which leaves its smooth facet empty.
        if (facet.IndexCount > 0) Target.Facets.push_back(facet);
    }

    Model& Target;
    const Shell& Source;
    std::span<const Style> Sections;
    std::vector<Skin> Skins;
};

void AddSolid(TriangleMesh& solid, const Shell& shell) {
    // Corners count from the shell's first point, so they are shifted past the points already
    // there.
    const int first = int(solid.Points.size());
    for (const Shell::Point& point : shell.Points) solid.Points.push_back(point.Position);
    for (const Shell::Face& face : shell.Faces) {
        for (const int at : shell.Triangulate(face)) solid.Indices.push_back(first + face.Corners[at]);
    }
}

}  // namespace

void AddShell(Model& model, Shell shell, std::span<const Style> sections, const Placement& placement, Dice& dice) {
    const Style& whole = sections.front();
    // Done in the part's own space, so the placement scales the roughness too.
    if (whole.Noise > 0) Roughen(shell, whole.Noise, dice);
    for (Shell::Point& point : shell.Points) point.Position = placement.Transform * engine::Vec4(point.Position, 1);
    // A mirroring transform reverses the winding, which would leave the triangles facing inward.
    if (glm::determinant(glm::mat3(placement.Transform)) < 0) shell.TurnInsideOut();
    // Measured after placing, since scale changes areas. A face without area has no normal.
    std::erase_if(shell.Faces,
                  [&](const Shell::Face& face) { return glm::length(shell.AreaVector(face)) < SmallestArea; });

    // Comes before the test for `Hidden`, so a part can be solid without being drawn.
    if (whole.Solid) AddSolid(model.Solid, shell);
    if (whole.Hidden) return;

    Mesher mesher(model, shell, sections, placement.SwapsSides);
    // Caps stay flat even on a smooth part, which keeps their rims crisp. When the part is not
    // smooth, `flat` is the first face and all go the flat way.
    const auto flat = std::stable_partition(shell.Faces.begin(), shell.Faces.end(),
                                            [&](const Shell::Face& face) { return whole.Smooth && !face.IsCap; });
    if (whole.Smooth) mesher.AddSmooth({shell.Faces.begin(), flat});
    for (auto face = flat; face != shell.Faces.end(); ++face) mesher.AddFlat(*face);
}

}  // namespace render
