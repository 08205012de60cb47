/*
 * Queues everything below its owner as a single model batch, and on creation gives the owner a
 * DrawnApart component if it has none.
 */
#include "engine/ui/model_view.h"

#include "engine/render/drawable.h"
#include "engine/ui/paint/painter.h"

namespace ui {

REGISTER_COMPONENT(ModelView, Graphic)

void ModelView::OnCreate() {
    Graphic::OnCreate();
    if (!Owner().Get<render::DrawnApart>()) Owner().Add<render::DrawnApart>();
}

void ModelView::Paint(Painter& painter) {
    painter.Models(Owner());
}

}  // namespace ui
