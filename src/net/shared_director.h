#pragma once

#include "engine/scene/component.h"

/// The director of an arena, which the scene holds from the start rather than a device making it. Its object's view
/// carries the director's calls.
class SharedDirector : public engine::Component {};
