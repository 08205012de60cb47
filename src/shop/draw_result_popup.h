#pragma once

#include <vector>

#include "data/enums/shop.h"
#include "engine/scene/template.h"
#include "lobby/ui_base.h"
#include "shop/draw_item_display.h"

class DrawLevelPanel;

namespace render {
class Particles;
}

/// Deals the results of a draw face down. They are granted already: the cards replay them as they are turned.
class DrawResultPopup : public UIBase {
public:
    /// `prevInven` and `prevLvCondition` are from before the draw.
    void SetData(eDrawSystemType type, const ItemAmounts& prevInven, int prevLvCondition,
                 const std::vector<cDrawData>& drawData);
    void CloseUI() override;

private:
    void OnClickOpenAllBtn();
    void OnClickSkip();
    void OnClickClose();
    void OnObtain();
    void OnFinishAni();

    void Deal(const std::vector<cDrawData>& drawData);
    void ClearCards();
    void ShowButtons();
    void SetDrawLvInfo();
    engine::Routine OpenAll();

    engine::TemplatePath DrawItemObj;
    std::vector<engine::Handle<engine::Object>> DrawItemTarget;  ///< The place of a single card, then those of ten.
    engine::Handle<engine::Object> CloseBtnObj, OpenAllBtnObj, SkipBtnObj;
    engine::Handle<Localizer> OpenAllText;
    engine::Handle<anim::Animator> DrawResultAni;
    engine::Handle<DrawLevelPanel> DrawLvObj;
    engine::Handle<render::Particles> DrawLvEff;
    FIELDS(DrawItemObj, DrawItemTarget, CloseBtnObj, OpenAllBtnObj, SkipBtnObj, OpenAllText, DrawResultAni, DrawLvObj,
           DrawLvEff)
    METHODS(OnClickOpenAllBtn, OnClickSkip, OnClickClose)

    eDrawSystemType curDrawType{};
    std::vector<engine::Handle<DrawItemDisplay>> DrawCardList;
    // As shown so far.
    ItemAmounts TempInven;
    int TempLvCondition = 0;
    int TempLv = 0;

    bool allOpen = false;
    bool isAllOpenAni = false;
};
