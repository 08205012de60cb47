/*
 * Converts between pixels and the world for a camera, and keeps the stage's list of enabled
 * cameras. Both conversions share FocalLength, so they agree with each other and follow the
 * current screen size, whereas ViewFor takes its aspect from the caller.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/stage.h"
#include "engine/scene/device.h"

namespace render {

using engine::Vec2;
using engine::Vec3;

REGISTER_COMPONENT(Camera)
REGISTER_COMPONENT(GreyEffect)

engine::Handle<Camera> Camera::Main() {
    Camera* main = nullptr;
    for (Camera* camera : Stage::Get().Cameras) {
        // With >=, the last registered of equally deep cameras wins, which matches the stable sort
        // in DrawingCameras.
        if (camera->Clear == CameraClear::Sky && (!main || camera->Depth >= main->Depth)) main = camera;
    }
    return main;
}

float Camera::FocalLength() const {
    // With 1080 rows and 45 degrees this is 540 / tan(22.5 degrees), about 1304 pixels.
    return engine::Device::Get().ScreenSize.y / 2 / std::tan(glm::radians(FieldOfView) / 2);
}

engine::Ray Camera::ScreenToRay(Vec2 pixel) const {
    const Vec3 through = Owner().Rotation() * Vec3((pixel - engine::Device::Get().ScreenSize / 2.f) / FocalLength(), 1);
    // `through` has depth 1 in the camera's space, so Near times it lies on the near plane; it
    // must not be normalised before that.
    return {Owner().Position() + through * Near, glm::normalize(through)};
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    const Vec3 seen = glm::inverse(Owner().Rotation()) * (point - Owner().Position());
    const Vec2 offset = seen.z == 0 ? Vec2(0) : Vec2(seen) * FocalLength() / seen.z;
    return {engine::Device::Get().ScreenSize / 2.f + offset, seen.z};
}

View Camera::ViewFor(float aspect) const {
    return {glm::translate(glm::mat4_cast(glm::inverse(Owner().Rotation())), -Owner().Position()),
            glm::perspective(glm::radians(FieldOfView), aspect, Near, Far)};
}

void Camera::OnEnable() {
    Stage::Get().Cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Stage::Get().Cameras, this);
}

void GreyEffect::AddTo(DrawList& list) {
    list.Grey = std::max(list.Grey, Amount);
}

}  // namespace render
