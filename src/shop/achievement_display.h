#pragma once

#include <vector>

#include "data/reward_data.h"
#include "lobby/ui_base.h"

class ItemDisplay;
class Localizer;
class SliderValue;

/// The step at which one achievement stands.
class AchievementDisplay : public engine::Component, LobbyAccess {
public:
    /// `group` is the record's key in the saved game.
    void SetData(int group);
    /// Pays the step if it is due, and then shows the next.
    void Claim(RewardList& rewards);

private:
    void OnClickGetBtn();

    engine::Handle<Localizer> Title, Explain;
    engine::Handle<SliderValue> Progress;
    std::vector<engine::Handle<ItemDisplay>> RewardItem;
    engine::Handle<engine::Object> ReceiveObj, HideObj, RevealObj;
    engine::OptionalHandle<engine::Object> HideAtReceiveObj;
    FIELDS(Title, Explain, Progress, RewardItem, ReceiveObj, HideAtReceiveObj, HideObj, RevealObj)
    METHODS(OnClickGetBtn)

    int Group = 0;
};
