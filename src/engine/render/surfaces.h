#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/image.h"

namespace render {

/// A tiling pattern of content/render/surfaces.yaml, such as brick or rust, that multiplies a model's colours.
struct Surface {
    static constexpr int Pixels = 256;

    std::string Name;
    float Size = 1;  ///< Of one tile, in metres.
    engine::Node Layers;

    /// Mid-grey changes nothing. Alpha marks what is lit from within, such as far windows.
    Image Paint() const;
    /// The same, from the bake cache when it holds this tile.
    Image KeptPaint() const;
};

/// The first is plain.
const std::vector<Surface>& Surfaces();

/// The position in `Surfaces()`. An unknown name is a ContentError.
int FindSurface(const engine::Node& name);

}  // namespace render
