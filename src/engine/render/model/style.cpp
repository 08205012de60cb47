/*
 * Holds the look that a recipe part inherits and changes. Read lays a part's keys over the values
 * already there and resolves most colours through PickColor; ColorAt later mixes the base colour,
 * blotches and fade for one point.
 */
#include "engine/render/model/style.h"

#include <algorithm>

#include "engine/core/read.h"
#include "engine/render/surfaces.h"

namespace render {

using engine::Node;
using engine::Vec3;

bool Style::IsKey(std::string_view key) {
    constexpr std::string_view Keys[] = {"palette", "color", "shade", "vary",   "glow",  "gloss",  "noise", "surface",
                                         "blotch",  "fade",  "bone",  "smooth", "solid", "hidden", "shadow"};
    return std::ranges::count(Keys, key);
}

void Style::Read(const Node& part, Dice& dice) {
    // Comes before the colours below, so that they can use the new names. A list is settled here
    // once, so uses of the name share one colour.
    for (const auto& [name, choice] : part["palette"].Entries()) {
        Palette = std::make_shared<NamedColor>(NamedColor{name, PickColor(choice, dice), Palette});
    }
    if (const Node& color = part["color"]) Color = PickColor(color, dice);
    // Shade multiplies with what was inherited, where other keys replace it. The dice are thrown
    // even without `vary`, so adding that key does not shift later throws.
    Shade *= part["shade"].Or(1.f) * (1 + part["vary"].Or(0.f) * dice.Between(-1, 1));
    Glow = part["glow"].Or(Glow);
    Gloss = part["gloss"].Or(Gloss);
    Noise = part["noise"].Or(Noise);
    if (const Node& surface = part["surface"]) Surface = FindSurface(surface);
    if (const Node& blotch = part["blotch"]) {
        blotch.AllowOnly({"color", "cover", "size"});
        Blotches = {blotch["color"] ? PickColor(blotch["color"], dice) : Blotches.Color, blotch["cover"].Or(0.3f),
                    blotch["size"].Or(0.2f)};
    }
    if (const Node& fade = part["fade"]) {
        fade.AllowOnly({"color", "from", "to"});
        // This colour skips the palette and keeps its alpha, which sets the strength of the fade.
        Fading = {fade.Require("color").As<engine::Color>(), fade["from"].Or(0.f), fade["to"].Or(1.f)};
    }
    if (const Node& bone = part["bone"]) Bone = bone;
    Smooth = part["smooth"].Or(Smooth);
    Solid = part["solid"].Or(Solid);
    Hidden = part["hidden"].Or(Hidden);
    CastsShadow = part["shadow"].Or(CastsShadow);
}

Vec3 Style::PickColor(const Node& choice, Dice& dice) const {
    if (choice.IsList() && !choice.Items().empty()) {
        return PickColor(choice.Items()[dice.Below(int(choice.Items().size()))], dice);
    }
    // Goes from newest to oldest, so a name given again hides the earlier one.
    for (const NamedColor* named = Palette.get(); named; named = named->Earlier.get()) {
        if (choice.Is(named->Name)) return named->Color;
    }
    return choice.As<engine::Color>().Rgb();
}

Vec3 Style::ColorAt(Vec3 point) const {
    constexpr float BlotchEdge = 0.08f;
    Vec3 color = Color;
    if (Blotches.Cover > 0) {
        // Smooth noise keeps mostly to the middle of its range.
        const float threshold = glm::mix(0.2f, 0.8f, Blotches.Cover);
        // A cover of 0.3 gives a threshold of 0.38: noise below 0.30 is all blotch, above 0.46 all
        // base colour.
        const float clean =
            glm::smoothstep(threshold - BlotchEdge, threshold + BlotchEdge, SmoothNoise(point / Blotches.Size));
        color = glm::mix(Blotches.Color, color, clean);
    }
    const float faded = Fading.Color.A * (1 - engine::InverseLerp(Fading.From, Fading.To, point.y));
    return glm::mix(color, Fading.Color.Rgb(), faded) * Shade;
}

}  // namespace render
