/*
 * Turns a recipe, a tree of parts, into one flat `Model`. `LoadModel` looks in its table in
 * memory, then asks the bake cache through `KeptModel`, for which `BuildModel` makes what the
 * cache lacks. `Builder::AddPart` makes a part's shape, adds it for its mirror images and copies,
 * and calls itself for the children, handing down placement, style and sides. Chance comes from
 * `Dice` seeded from parent to child, so the order of the rolls is part of the result: moving one
 * changes existing models.
 */
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "engine/core/content_files.h"
#include "engine/core/log.h"
#include "engine/core/read.h"
#include "engine/core/recipe.h"
#include "engine/render/model.h"
#include "engine/render/model/mesher.h"
#include "engine/render/model/shapes.h"
#include "engine/render/surfaces.h"

namespace render {

using engine::Mat4;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// A `sides` below 3 is raised to 3, as fewer corners enclose no area.
constexpr int DefaultSides = 8, FewestSides = 3;

/// What a part inherits.
struct Context {
    // From the part's space to the model's, with the placements of all its ancestors multiplied
    // in.
    Placement Place;
    Style Look;
    int Sides = DefaultSides;
};

// One list serves all parts, so a key passes here whether or not the part's shape reads it. A new
// key must be added here, to the style's keys or to those of `IsShapeKey`, or recipes that use it
// fail.
void CheckKeys(const Node& part) {
    constexpr std::string_view Keys[] = {
        "name", "slot",    "children", "pick",  "at",     "on",   "rotate", "scale", "mirror", "copies", "step",
        "turn", "scatter", "wobble",   "sizes", "chance", "seed", "sides",  "lamp",  "range",  "halo",   "effect"};
    for (const auto& [key, value] : part.Entries()) {
        if (!std::ranges::count(Keys, key) && !Style::IsKey(key) && !IsShapeKey(key)) {
            value.Fail(fmt::format("a part of a model has no '{}'", key));
        }
    }
}

Mat4 Rotation(Vec3 eulerDegrees) {
    return glm::mat4_cast(engine::FromEuler(eulerDegrees));
}

Placement Mirrored(Placement placement, const Node& axis) {
    if (!axis.Is("x") && !axis.Is("y") && !axis.Is("z")) axis.Fail("expected x, y or z");
    Vec3 flip(1);
    flip[axis.Text()[0] - 'x'] = -1;
    // The flip is on the right, so it acts in the parent's space: a part at x = 0.3 gets an image
    // at x = -0.3. Only x exchanges left and right, and a second flip along x, further down the
    // tree, exchanges them back.
    return {glm::scale(placement.Transform, flip), placement.SwapsSides != axis.Is("x")};
}

/// Where each copy stands, from the part's own position.
std::vector<Vec3> CopyOffsets(const Node& part) {
    const Node& copies = part["copies"];
    const Vec3 step = part["step"].Or(Vec3(0));
    std::vector<Vec3> offsets;
    if (!copies.IsList()) {
        for (int i = 0, count = copies.Or(1); i < count; ++i) offsets.push_back(step * float(i));
        return offsets;
    }
    const glm::ivec3 counts(copies.As<Vec3>());
    // Counts x fastest, then y, then z: with counts of 2, 3 and 4, copy 7 stands at step (1, 0,
    // 1). A count of 0 ends the loop before any division by it.
    for (int i = 0; i < counts.x * counts.y * counts.z; ++i) {
        offsets.push_back(step * Vec3(i % counts.x, i / counts.x % counts.y, i / (counts.x * counts.y)));
    }
    return offsets;
}

// Read from the right: a point is scaled, then turned by `rotate`, `wobble` and `turn`, and moved
// last. Because the offset belongs to the move, `turn` spins copies where they stand and does not
// swing them round the part. With a `turn` of 30 degrees, copy 0 is unturned and copy 3 has 90.
// `at` wins over `on`.
Mat4 CopyTransform(const Node& part, int copy, Vec3 offset, Dice& dice) {
    const Vec3 position =
        part["at"].Or(part["on"].Or(Vec3(0))) + offset + dice.InCube() * part["scatter"].Or(Vec3(0)) / 2.f;
    Mat4 transform = glm::translate(Mat4(1), position);
    if (const Node& turn = part["turn"]) transform *= Rotation(turn.As<Vec3>() * float(copy));
    if (const Node& wobble = part["wobble"]) transform *= Rotation(dice.InCube() * wobble.As<Vec3>());
    if (const Node& rotate = part["rotate"]) transform *= Rotation(rotate.As<Vec3>());
    return glm::scale(transform, part["scale"].Or(Vec3(1)) * dice.Between(part["sizes"].Or(Vec2(1))));
}

// Moves the lowest point to y = 0, so a shape from -1 to 1 then reaches from 0 to 2. It runs
// before the copy's transform, so rotation and scale pivot about the base.
void StandOnOrigin(Shell& shell) {
    Bounds extent;
    for (const Shell::Point& point : shell.Points) extent.Add(point.Position);
    for (Shell::Point& point : shell.Points) point.Position.y -= extent.Min.y;
}

/// One style for each ring of a loft, each going on from the ring before; one in all for any other shape.
std::vector<Style> SectionStyles(const Node& part, const Style& whole, Dice& dice) {
    if (!part["loft"]) return {whole};
    std::vector<Style> styles;
    for (const Node& ring : part["loft"].Items()) {
        styles.push_back(styles.empty() ? whole : styles.back());
        // Other values carry on from ring to ring, but shade starts afresh from the part's, so
        // that it does not build up along the loft.
        styles.back().Shade = whole.Shade;
        styles.back().Read(ring, dice);
    }
    return styles;
}

class Builder {
public:
    Model Result;

    void AddPart(const Node& part, Context context, uint32_t seed) {
        CheckKeys(part);
        context.Sides = std::max(part["sides"].Or(context.Sides), FewestSides);
        // A part with its own `seed` rolls the same in all variants, and so do the parts below it.
        Dice dice(part["seed"] ? part["seed"].As<int>() : seed);
        std::vector<Placement> images{context.Place};
        for (const Node& axis : part["mirror"].As<std::vector<Node>>()) {
            // The inner loop walks a snapshot, because `push_back` may move the vector it would be
            // reading. The images double with each axis: x and z give the original, x, z, and both
            // together.
            for (const Placement& image : std::vector(images)) images.push_back(Mirrored(image, axis));
        }
        const std::vector<Vec3> offsets = CopyOffsets(part);
        for (const Placement& image : images) {
            // Read once for each image, since lettering depends on being mirrored, and shared by
            // that image's copies.
            std::optional<Shell> shell = ReadShape(part, context.Sides, glm::determinant(image.Transform) < 0);
            if (shell && part["on"]) StandOnOrigin(*shell);
            for (int copy = 0; copy < int(offsets.size()); ++copy) {
                // Rolled even when there is no `chance`. A copy that loses takes its lamp, effect
                // and children with it.
                if (dice.Unit() >= part["chance"].Or(1.f)) continue;
                Context own = context;
                own.Place = {image.Transform * CopyTransform(part, copy, offsets[copy], dice), image.SwapsSides};
                // Read anew for each copy, so random choices of style can differ between copies.
                own.Look.Read(part, dice);
                if (shell) AddShell(Result, *shell, SectionStyles(part, own.Look, dice), own.Place, dice);
                AddFittings(part, own);
                AddChildren(part, own, dice);
            }
        }
    }

private:
    void AddFittings(const Node& part, const Context& context) {
        // The fourth column is where the part's origin lands in the model.
        const Vec3 position = context.Place.Transform[3];
        if (const Node& power = part["lamp"]) {
            Result.Lamps.push_back(
                {position, context.Look.Color * power.As<float>(), part["range"].Or(8.f), part["halo"].Or(0.f)});
        }
        if (const Node& effect = part["effect"]) {
            // The length of the y column is the accumulated scale along y: 2 inside a parent of
            // 1.5 gives 3. A lamp's range and halo, by contrast, are taken unscaled.
            Result.Attachments.push_back({effect.Text(), position, glm::length(Vec3(context.Place.Transform[1]))});
        }
    }

    void AddChildren(const Node& part, const Context& context, Dice& dice) {
        // A child gets one number from these dice and rolls its own from there, so an extra roll
        // inside one child leaves its siblings alone.
        for (const Node& child : part["children"].Items()) AddPart(child, context, dice.NextSeed());
        if (const std::vector<Node>& choices = part["pick"].Items(); !choices.empty()) {
            const Node& chosen = choices[dice.Below(int(choices.size()))];
            AddPart(chosen, context, dice.NextSeed());
        }
    }
};

/// Equal for equal values.
std::string Spell(const Node& node) {
    // A map with a = 1 and b = [2, 3] becomes "(a:1,b:(2,3,),)".
    if (node.IsScalar()) return node.Text();
    std::string text = "(";
    if (node.IsMap()) {
        for (const auto& [key, value] : node.Entries()) text += key + ":" + Spell(value) + ",";
    } else {
        for (const Node& item : node.Items()) text += Spell(item) + ",";
    }
    return text + ")";
}

// `Read` takes the values back in exactly this order, so a new field of `Model` has to go into
// both at the same place.
void Write(const Model& model, engine::bakes::Bytes& bytes) {
    bytes.Add(model.Vertices).Add(model.Indices).Add(model.Facets).Add(model.Extent);
    bytes.Add(model.Solid.Points).Add(model.Solid.Indices).Add(model.Lamps).Add(uint64_t(model.Bones.size()));
    for (const std::string& bone : model.Bones) bytes.Add(bone);
    bytes.Add(uint64_t(model.Attachments.size()));
    for (const Attachment& attachment : model.Attachments) {
        bytes.Add(attachment.Template).Add(attachment.Position).Add(attachment.Scale);
    }
}

std::optional<Model> Read(engine::bakes::Reader& reader) {
    Model model;
    model.Vertices = reader.TakeVector<Vertex>();
    model.Indices = reader.TakeVector<uint32_t>();
    model.Facets = reader.TakeVector<Facet>();
    model.Extent = reader.Take<Bounds>();
    model.Solid.Points = reader.TakeVector<Vec3>();
    model.Solid.Indices = reader.TakeVector<int>();
    model.Lamps = reader.TakeVector<Lamp>();
    // A new model already holds its own object as first bone, and the stored list has it too;
    // keeping both would shift all bone indices by one.
    model.Bones.resize(0);
    for (auto bones = reader.Take<uint64_t>(); bones > 0 && !reader.Failed(); --bones) {
        model.Bones.push_back(reader.TakeString());
    }
    for (auto attachments = reader.Take<uint64_t>(); attachments > 0 && !reader.Failed(); --attachments) {
        Attachment& attachment = model.Attachments.emplace_back();
        attachment.Template = reader.TakeString();
        attachment.Position = reader.Take<Vec3>();
        attachment.Scale = reader.Take<float>();
    }
    if (reader.Failed()) return {};
    return model;
}

/// From the bake cache when it holds the model of this recipe. Besides the recipe, a model is made from the
/// patterns' sizes and places and from the lettering.
Model KeptModel(const Node& recipe, int variant) {
    engine::bakes::Key inputs;
    inputs.Add(recipe).Add(variant).Add(engine::content::Load("render/lettering.yaml"));
    // Vertices store a surface's position in this list, and their texture coordinates are divided
    // by its size, so order, name and size all count.
    for (const Surface& surface : Surfaces()) inputs.Add(surface.Name).Add(surface.Size);
    return engine::bakes::Baked<Model>("model", inputs, [&] { return BuildModel(recipe, variant); }, Write, Read);
}

}  // namespace

Model BuildModel(const Node& recipe, int variant) {
    Builder builder;
    builder.AddPart(recipe, {}, Dice(variant).NextSeed());
    // A member is not moved on return by itself, and would be copied without `std::move`.
    return std::move(builder.Result);
}

void AddShape(const Model& model, engine::bakes::Key& inputs) {
    static_assert(sizeof(Vertex) == 17 * sizeof(float), "a vertex has no padding, whose bytes would differ by chance");
    inputs.Add(model.Vertices).Add(model.Indices).Add(uint64_t(model.Facets.size()));
    // Added field by field, because the two flags at the end of a `Facet` are followed by padding.
    for (const Facet& facet : model.Facets) {
        inputs.Add(facet.FirstVertex).Add(facet.FirstIndex).Add(facet.VertexCount).Add(facet.IndexCount);
        inputs.Add(uint8_t(facet.IsFlat)).Add(uint8_t(facet.CastsShadow));
    }
}

const Model& LoadModel(const std::string& path, int variant, const Node& arguments) {
    // Never emptied: renderers and the graphics device know models by their addresses.
    static std::map<std::string, Model> built;
    // A new revision makes new entries beside the old ones, whose addresses stay valid because a
    // map does not move its nodes.
    const auto [entry, isNew] =
        built.try_emplace(fmt::format("{} {} {} {}", engine::content::Revision(), path, variant, Spell(arguments)));
    if (!isNew) return entry->second;
    try {
        // When this throws, the empty model stays in the table, so a broken recipe is reported
        // once per key and not at each call.
        entry->second = KeptModel(engine::content::LoadRecipe("models", path, arguments), variant);
    } catch (const engine::ContentError& error) {
        engine::LogError("{}", error.what());
    }
    return entry->second;
}

}  // namespace render
