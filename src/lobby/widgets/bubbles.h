#pragma once

#include "lobby/widgets/item_display.h"

/// Hides itself 3 s after it is shown, or at a press anywhere else.
class ToolTipDisplay : public engine::Component {
protected:
    void OnEnable() override { RestartTimer(); }
    void RestartTimer();
    bool IsPressedElsewhere() const;

private:
    void Update() override;

    engine::RoutineHandle Timer;
};

/// The lobby's one bubble that names and explains an item.
class ItemInfoDisplay : public ToolTipDisplay {
public:
    /// `onDeselect` runs when the player dismisses it, but not when its time is up.
    void SetData(eItemType type, std::function<void()> onDeselect);
    void SetData(const std::string& imgName, int titleKey, int expKey);
    void SetPos(float pos_x, float pos_y) { PopupRect->SetPosition({pos_x, pos_y}); }

private:
    void Show(std::function<void()> onDeselect);
    void Update() override;

    engine::Handle<ItemDisplay> ItemDisp;
    engine::Handle<ui::Rect> PopupRect;
    FIELDS(ItemDisp, PopupRect)

    std::function<void()> OnDeselectCB;
};
