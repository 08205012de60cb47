#pragma once

#include <functional>
#include <vector>

#include "data/enums/items.h"
#include "data/enums/shop.h"
#include "engine/anim/tween.h"
#include "game/hub_records.h"
#include "game/save/game_data.h"
#include "lobby/widgets/gauges.h"
#include "lobby/widgets/item_display.h"

/// One card of a draw. It flips, and then shows what its prize does for the player: a count that rises, or a gauge of
/// pieces that fills.
class DrawItemDisplay : public engine::Component {
public:
    using Callback = std::function<void()>;

    /// All cards of a draw share `prevInven`, and each adds its prize to it when it is turned.
    void SetData(eDrawSystemType drawType, ItemAmounts& prevInven, const cDrawData& drawData, Callback onObtain,
                 Callback onFinish);
    /// Turns it, if it still lies face down.
    void CardOpen();
    /// From now on it ignores taps.
    void SetOpenAll() { isOpenAll = true; }
    /// Runs the gauge from where it stands to the shared count.
    void RestartObtain();
    bool HasLongReveal() const { return DrawData.EffectType == eEffectDisplayType::EDT_S; }

    bool isOpened = false;
    bool isFinished = false;

private:
    enum class eAniSeq { Idle, Open, Found, Progress, Max, Finish };

    void OnClickBtn();
    bool IsPiece() const { return DrawData.ItemGroup != eItemGroupType::IGT_ETC; }
    int& ShownCount() const { return (*TempInven)[DrawData.ItemType]; }
    void SetSliderColor();
    void PreparePieces();
    void FindGoal();
    void ShowCount(float count);
    void ShowFull();
    engine::Routine OpenAni();
    engine::Routine ObtainAni();

    using Object = engine::Handle<engine::Object>;
    Object BackObj, FrontObj, WeaponBack, CharacterBack, ItemBack, FoundEffBack, FoundObj;
    Object LockObj, GradeUpObj, MakableObj;
    std::vector<Object> GradeBackEff, GradeFrontEff;  ///< In the order of eEffectDisplayType.
    engine::Handle<ui::Text> FountText;
    engine::Handle<ItemDisplay> RewardItem, invenItemDisplay;
    engine::Handle<ui::Image> DrawBG, RarityImg, CountMaxImg;
    engine::Handle<Localizer> MileageText;
    engine::Handle<SliderValue> CountSlider;
    FIELDS(BackObj, FrontObj, WeaponBack, CharacterBack, ItemBack, FoundEffBack, FoundObj, LockObj, GradeUpObj,
           MakableObj, GradeBackEff, GradeFrontEff, FountText, RewardItem, invenItemDisplay, DrawBG, RarityImg,
           CountMaxImg, MileageText, CountSlider)
    METHODS(OnClickBtn)

    ItemAmounts* TempInven = nullptr;  ///< The popup's, which outlives its cards.
    cDrawData DrawData;
    Callback OnObtainCB, OnFinishCB;
    eAniSeq curSeq = eAniSeq::Idle;
    eAniSeq displaySeq = eAniSeq::Progress;  ///< Where the gauge routine begins.
    int curValue = 0;
    int totalValue = 0;  ///< Pieces for the next goal: making it, or its next grade.
    int maxValue = 0;    ///< Pieces that the player can still use.
    bool bHave = false;
    bool isOpenAll = false;
    engine::RoutineHandle IEObtainAni;
    anim::Tween ObtainTween;
};
