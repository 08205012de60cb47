#pragma once

#include "engine/scene/component.h"

/// The base of every screen and popup that MainUIManager opens.
class UIBase : public engine::Component {
public:
    /// Closes the top popup if this is a popup, else the top screen.
    void OnClickCloseBtn();

private:
    METHODS(OnClickCloseBtn)
};
