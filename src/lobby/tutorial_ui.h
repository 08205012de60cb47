#pragma once

#include <functional>

#include "engine/scene/component.h"

/// The overlay that plays the lobby's tutorials.
class TutorialUI : public engine::Component {
public:
    void SetData(int idx, std::function<void()> callback);
};
