#pragma once

#include "engine/ui/rect.h"

namespace ui {

/// Changes how a whole subtree is drawn and touched.
class Group : public engine::Component {
public:
    float Alpha = 1;
    engine::Color Tint;
    bool Grey = false;
    bool Touchable = true;  ///< When off, touches pass through.
    FIELDS(Alpha, Tint, Grey, Touchable)
};

/// Hides, from eye and finger, whatever of its subtree lies outside its rectangle.
class Clip : public Element {
    void OnCreate() override { Frame(); }
};

}  // namespace ui
