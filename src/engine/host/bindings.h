#pragma once

#include <string>

#include "engine/scene/component.h"

// Templates carry the desktop's bindings, so that no game class knows of a mouse or a keyboard.
namespace engine {

/// Holds a finger on this control for as long as a key is down, provided that a finger could reach it.
class KeyBinding : public Component {
public:
    std::string Key;  ///< "R", "1", "Space"; "Mouse" is the left button while the pointer is captured.
    FIELDS(Key)
};

/// While a finger could reach this control (so no panel covers it), the pointer is captured and its motion is a finger
/// that drags on the left half of the screen.
class PointerCapture : public Component {};

}  // namespace engine
