#pragma once

#include <functional>

#include "engine/render/image.h"
#include "engine/scene/layer.h"

struct SDL_Window;

namespace engine {
class Object;
}

// A frame is the cameras in order of depth, at most Device::MaxRenderHeight rows high, then the grey effect and the
// vignette, then the overlay at full size. When the 3D picture needs neither stretching nor softening, the cameras draw
// straight into the output and their shaders finish each pixel themselves.
namespace render {

struct View;

// The graphics device. There is one in a process, and it lasts to the end.

/// Call before making the window, which needs the flag SDL_WINDOW_OPENGL.
void RequestWindowFormat();
/// Throws a std::runtime_error when there is no OpenGL ES 3.
void OpenDevice(SDL_Window* window);
/// Opens a device that needs no display, unless one is open already. Whatever draws calls this itself.
void OpenDevice();
bool IsDeviceOpen();

// Frames

/// Draws the current world into the window; the caller swaps the buffers.
void DrawFrame(int width, int height);
/// Draws the current world into a picture.
Image CaptureFrame(int width, int height);
/// Draws the current world off screen and waits until the device has finished, as a frame for the window would be,
/// but reads nothing back.
void DrawOffscreen(int width, int height);

struct FrameStatistics {
    int Triangles = 0;
    int DrawCalls = 0;
};
/// Prepares a part of what the first frame of a 3D scene needs, when a device is open. False once all is done.
bool WarmUp();

/// Of the last frame's cameras; the overlay is not counted.
FrameStatistics LastFrame();

// What a user interface needs. Painters belong to the current world, and may leave any GL state behind.

/// Paints over the finished 3D picture, into a target that has a depth buffer.
using OverlayPainter = std::function<void(int width, int height)>;
void SetOverlayPainter(OverlayPainter painter);

/// Paints in each camera's pass, after the solid things and before the particles.
using WorldPainter = std::function<void(const engine::Mat4& worldToClip, engine::LayerMask layers)>;
void SetWorldPainter(WorldPainter painter);

/// Draws the live meshes, lines and particles on and below `root`, in a studio's light, over what the present target
/// holds inside the present scissor. Changes the program, textures and state. Mark `root` with DrawnApart.
void DrawSubtree(engine::Object& root, const engine::Mat4& worldToEye, const engine::Mat4& projection);

/// The active meshes on and below `subject` as seen from -z, fitted into a transparent picture, alpha not
/// premultiplied. It changes the target, so it cannot be called from a painter.
Image Photograph(engine::Object& subject, int width, int height);

}  // namespace render
