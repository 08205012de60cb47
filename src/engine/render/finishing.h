#pragma once

#include <string>

#include "engine/render/gl.h"

// The grey effect and the vignette: a finishing pass over the 3D picture when that picture has to be copied anyway
// (stretched, softened or resolved), and otherwise a last step of each fragment shader that paints the 3D picture, so
// that no full-screen copy is made.
namespace render {

/// GLSL that declares `vec3 Finished(vec3 color)`, the colour that the present frame's finishing makes of a pixel's.
/// It is linear in the colour, so blended fragments may be finished one by one.
const std::string& FinishingShader();

/// Gives a program made with FinishingShader the finishing of what is being drawn now: none outside the 3D picture.
void SetFinishing(gl::Program& program);

}  // namespace render
