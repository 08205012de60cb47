#pragma once

#include <string>

// Light is added up in the screen's own colour space: it suits the flat style, and costs nothing to convert.
namespace render::shaders {

constexpr int MaxLights = 4;

struct Sources {
    std::string Vertex, Fragment;
};

/// What scenery may need worked out at each of its pixels beyond its paint, its baked light and the fog. Each
/// combination is a program of its own, so that a pixel pays only for what it shows.
enum SceneryFeature {
    LitByLights = 1,  ///< Lights that come and go, such as flashes; the lamps of a place are baked.
    Mirrors = 2,      ///< The sky, in glossy surfaces.
    FacesSun = 4,     ///< The sun and its shadow.
    /// Small facets, which have no patch of the lightmap: their baked light is at their vertices, and the fog, which
    /// hardly changes across so small a thing, is worked out there too.
    Small = 8,
};
constexpr int SceneryVariants = 16;  ///< Every combination of the features, numbered by their sum.

Sources Scenery(int features);
Sources ShadowCaster();
Sources Mesh();
Sources Sky();
Sources Sprite();
Sources Finish(bool softenEdges);

}  // namespace render::shaders
