#pragma once

#include <vector>

#include "data/enums/shop.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/ui_base.h"

class Localizer;

namespace nDataTables {
struct cDraw_Display_Data;
}

/// One thing that a draw can give, with its chance.
class DrawChanceDisplay : public engine::Component {
public:
    void SetData(const nDataTables::cDraw_Display_Data& data);

private:
    engine::OptionalHandle<ui::Image> RarityImg;
    engine::Handle<ui::Text> NameText, ChanceText;
    engine::Handle<Localizer> GroupText;
    FIELDS(RarityImg, NameText, GroupText, ChanceText)
};

/// The odds of a draw, a level to a page.
class DrawProbabilitiesPopup : public UIBase {
public:
    void SetData(eDrawSystemType type);

private:
    void OnClickLeft();
    void OnClickRight();
    void TurnTo(int level, int noSuchLevelText);
    void ShowLevel(int level);
    void ShowGroups(int odds);
    const engine::TemplatePath& CellTemplate() const;

    engine::TemplatePath WeaponObj, CharacterObj, ItemObj;
    engine::Handle<engine::Object> LeftObj, RightObj, ObjTarget;
    engine::Handle<Localizer> TitleText;
    engine::Handle<ui::Rect> GroupRect;
    std::vector<engine::Handle<Localizer>> GroupChance;  ///< In the order of eDrawSystemRewardType.
    FIELDS(WeaponObj, CharacterObj, ItemObj, LeftObj, RightObj, ObjTarget, TitleText, GroupRect, GroupChance)
    METHODS(OnClickLeft, OnClickRight)

    eDrawSystemType curType{};
    int curLevel = 1;
};
