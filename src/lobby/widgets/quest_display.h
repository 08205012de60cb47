#pragma once

#include "data/enums/navigation.h"
#include "lobby/widgets/gauges.h"
#include "lobby/widgets/item_display.h"

namespace nDataTables {
struct cQuest_Attribute;
}

/// One quest with its progress, rewards and claim button. A template may leave out any of its parts.
class QuestDisplay : public engine::Component {
public:
    /// `receiveCallback` runs once, after a claim. An index of 0 or less changes nothing that is seen.
    void SetData(int idx, std::function<void()> receiveCallback);
    void SetData(const nDataTables::cQuest_Attribute& questData, std::function<void()> receiveCallback);
    void SetLockObj(bool active) const { Show(LockObj, active); }
    /// Shows a stage mission that the running battle has met as earned, before the clear saves it.
    void ShowEarned() const { ShowState(true, true); }

    void OnClickNaviBtn();
    /// Claims the reward, or previews it when it cannot be claimed.
    virtual void OnClickGetBtn();

    int QuestIdx = 0;
    bool isReceived = false;
    bool isClear = false;

protected:
    using Part = engine::OptionalHandle<engine::Object>;

    static void Show(const Part& part, bool shown);
    void ShowState(bool cleared, bool received) const;

    const nDataTables::cQuest_Attribute* curAttr = nullptr;

private:
    eNaviPositionType questNavi{};  ///< Where its navigation button leads.
    engine::OptionalHandle<ui::Image> QuestImg;
    engine::OptionalHandle<Localizer> Title, Explain;
    engine::OptionalHandle<SliderValue> Progress;
    std::vector<engine::Handle<ItemDisplay>> RewardItem;
    Part LockObj, ReceiveObj, HideAtReceiveObj, HideObj, RevealObj;
    std::vector<Part> ReceiveObjArr, HideAtReceivableObjArr;
    FIELDS(QuestImg, Title, Explain, Progress, RewardItem, LockObj, ReceiveObj, ReceiveObjArr, HideAtReceivableObjArr,
           HideAtReceiveObj, HideObj, RevealObj)
    METHODS(OnClickNaviBtn, OnClickGetBtn)

    std::function<void()> ReceiveCB;
};
