/*
 * Keeps the stage's list of enabled drawables, from which each camera's draw list is gathered.
 */
#include "engine/render/drawable.h"

#include "engine/render/stage.h"

namespace render {

REGISTER_COMPONENT(DrawnApart)

void Drawable::OnEnable() {
    Stage::Get().Drawables.push_back(this);
}

void Drawable::OnDisable() {
    std::erase(Stage::Get().Drawables, this);
}

}  // namespace render
