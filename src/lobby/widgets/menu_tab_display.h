#pragma once

#include "data/enums/quests.h"
#include "engine/ui/button.h"
#include "foundation/localizer.h"

namespace nDataTables {
struct cEventQuest_Attribute;
}

/// A tab that code makes and names.
class MenuTabDisplay : public ui::Control {
public:
    void SetData(int titleKey);
    void SetData(const nDataTables::cEventQuest_Attribute& attr);
    void SetOnClickCallback(std::function<void()> callback) { OnClickCB = std::move(callback); }
    /// Shows the badge while a quest of its category waits to be claimed.
    void IsBadgeStillNeeded();

    void OnPointerClick(const ui::PointerEvent&) override;

    engine::Handle<ui::Toggle> toggle;
    engine::OptionalHandle<engine::Object> BadgeObj;
    eQuestCategoryType TabCategoryType{};

private:
    std::vector<engine::Handle<Localizer>> TitleText;
    std::function<void()> OnClickCB;

    FIELDS(toggle, TitleText, BadgeObj)
};
