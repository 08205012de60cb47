#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/render/model.h"
#include "engine/render/noise.h"

namespace render {

/// What a part of a recipe hands down to its children, and a loft from ring to ring.
struct Style {
    /// A second colour that covers some of the first.
    struct Blotch {
        engine::Vec3 Color;
        float Cover = 0, Size = 1;
    };
    /// A second colour that is whole at one height of the model and gone at another.
    struct Fade {
        engine::Color Color{0, 0, 0, 0};
        float From = 0, To = 1;
    };
    struct NamedColor {
        std::string Name;
        engine::Vec3 Color;
        std::shared_ptr<const NamedColor> Earlier;
    };

    /// Takes what the part says. A list of colours is a choice for the dice.
    void Read(const engine::Node& part, Dice& dice);
    static bool IsKey(std::string_view key);

    engine::Vec3 ColorAt(engine::Vec3 point) const;

    engine::Vec3 Color{0.6f};
    float Shade = 1, Glow = 0, Gloss = 0, Noise = 0;
    int Surface = 0;
    Blotch Blotches;
    Fade Fading;
    engine::Node Bone;
    bool Smooth = false, Solid = false, Hidden = false, CastsShadow = true;

private:
    engine::Vec3 PickColor(const engine::Node& choice, Dice& dice) const;

    std::shared_ptr<const NamedColor> Palette;
};

}  // namespace render
