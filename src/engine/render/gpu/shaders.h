#pragma once

#include <string>

// Light is added up in the screen's own colour space: it suits the flat style, and costs nothing to convert.
namespace render::shaders {

constexpr int MaxLights = 4;

struct Sources {
    std::string Vertex, Fragment;
};

Sources Scenery();
Sources ShadowCaster();
Sources Mesh();
Sources Sky();
Sources Sprite();
Sources Finish(bool softenEdges);

}  // namespace render::shaders
