#include "engine/scene/component.h"
#include "engine/scene/time.h"

namespace anim {

/// Gives each figure of a crowd its own height.
class Stature : public engine::Component {
    void OnCreate() override { Owner().SetLocalScale(Owner().LocalScale() * engine::Random().Range(Range.x, Range.y)); }

    engine::Vec2 Range{1};  ///< The least and the greatest factor on the template's scale.
    FIELDS(Range)
};

REGISTER_COMPONENT(Stature)

}  // namespace anim
