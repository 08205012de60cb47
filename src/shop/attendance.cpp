// The attendance calendars, and the choice of how to collect a day.

#include "data/tables/attendance.h"
#include "data/tables/item.h"
#include "data/tables/reward.h"
#include "engine/ui/text.h"
#include "foundation/localize.h"
#include "foundation/localizer.h"
#include "game/attendance.h"
#include "game/save/game_data.h"
#include "lobby/main_ui_manager.h"
#include "lobby/widgets/item_display.h"

namespace {

// A day shows a single item, so only the first reward counts and the list must hold at least one.
cRewardData FirstReward(int rewardIdx) {
    return RewardTable().GetRewardList(rewardIdx).at(0);
}

}  // namespace

/// Collects a day: plainly, or with a bonus for watching an advertisement.
class AttendanceRewardPopup : public UIBase {
public:
    void SetData(const cAttendanceType_Reward& data) {
        // Only a pointer is kept, so the row must outlive the popup's use of it.
        RewardData = &data;
        BaseItem->SetData(FirstReward(data.RewardIDX), ShowItemInfo);
        AddItem->SetData(FirstReward(data.AdsRewardIDX), ShowItemInfo);
    }

private:
    void OnClickBaseReward() { Collect(false); }
    void OnClickAddReward() { Collect(true); }

    void Collect(bool withBonus) {
        // The popup closes first, so that it is out of the way of whatever the payment shows.
        // RewardData is still read afterwards, so closing must not destroy this object at once.
        OnClickCloseBtn();
        Attendance().GetAttendanceReward(*RewardData, withBonus);
    }

    engine::Handle<ItemDisplay> BaseItem, AddItem;
    FIELDS(BaseItem, AddItem)
    METHODS(OnClickBaseReward, OnClickAddReward)

    const cAttendanceType_Reward* RewardData = nullptr;
};

/// One day of a calendar.
class AttendanceDisplay : public engine::Component, LobbyAccess {
public:
    void SetData(const cAttendanceType_Reward& data) {
        // Set before anything else, because Record() finds the day through it.
        RewardData = &data;
        TitleText->SetLocalizeParam(data.AttendanceDay);
        const cRewardData reward = FirstReward(data.RewardIDX);
        BaseItem->SetData(reward);
        // The text is optional in the layout. An item named Gem with an amount of 50 reads "Gem
        // x50".
        if (NameCntText) {
            const int nameKey = ItemTable().Item.Get(reward.ItemType).ItemName;
            NameCntText->SetText(engine::Format("{0} x{1}", Localize::Format("GOODS", nameKey), reward.Amount));
        }
        // CheckObj marks a day that can be collected now, ReceivedObj one that has been collected;
        // a day still to come shows neither.
        CheckObj->SetActive(Record().IsAvailable());
        ReceivedObj->SetActive(Record().isReceived);
    }

private:
    const cPurposeData& Record() const {
        // Days count from 1 and the list from 0, so day 7 is entry 6. A record for the calendar
        // must exist, since the result is dereferenced unchecked.
        return GameData().FindAttendanceRecord(RewardData->AttendanceType)->AttList.at(RewardData->AttendanceDay - 1);
    }

    void OnClickCheck() {
        // A day that cannot be collected still reacts to a click, by showing what its item is.
        if (!Record().IsAvailable()) return ShowItemInfo(BaseItem->ItemType);
        UIManager().OpenPopup<AttendanceRewardPopup>(eUIType::AttendanceReward)->SetData(*RewardData);
    }

    engine::Handle<Localizer> TitleText;
    engine::Handle<ItemDisplay> BaseItem;
    engine::Handle<engine::Object> CheckObj, ReceivedObj;
    engine::OptionalHandle<ui::Text> NameCntText;
    FIELDS(TitleText, BaseItem, CheckObj, ReceivedObj, NameCntText)
    METHODS(OnClickCheck)

    const cAttendanceType_Reward* RewardData = nullptr;
};

/// One calendar.
class AttendanceCategory : public engine::Component, LobbyAccess {
public:
    void SetData() {
        ProgText->SetLocalizeParam(Record().Count);
        const auto days = AttendanceTable().AttendanceType_Reward.All(AttType);
        // The shorter list sets the limit: 7 rows on 5 cells show the first 5 days, while 5 rows
        // on 7 cells leave the last 2 cells as they were.
        for (size_t i = 0; i < std::min(days.size(), AttList.size()); ++i) AttList[i]->SetData(*days[i]);
    }

    // This asks the saved record and not the cells, so it does not depend on SetData and also
    // counts days that have no cell.
    bool HasDayToCollect() const { return std::ranges::any_of(Record().AttList, &cPurposeData::IsAvailable); }

private:
    const cAttendanceRecord& Record() const { return *GameData().FindAttendanceRecord(AttType); }

    eAttendanceType AttType{};
    engine::Handle<Localizer> ProgText;
    std::vector<engine::Handle<AttendanceDisplay>> AttList;
    FIELDS(AttType, ProgText, AttList)
};

/// Both calendars on tabs, or the one whose new day the lobby announces.
class AttendanceCheckPopup : public UIBase {
public:
    void SetUI() override {
        for (size_t i = 0; i < CategoryList.size(); ++i) {
            CategoryList[i]->SetData();
            // Badges pair with calendars by position, and a layout may have fewer of them or none.
            if (i < Badge.size()) Badge[i]->SetActive(CategoryList[i]->HasDayToCollect());
        }
    }

private:
    // A tab change redraws all the calendars and badges, not just the one selected.
    void OnChangeAttendance() { SetUI(); }

    std::vector<engine::Handle<AttendanceCategory>> CategoryList;
    std::vector<engine::Handle<engine::Object>> Badge;
    FIELDS(CategoryList, Badge)
    METHODS(OnChangeAttendance)
};

REGISTER_COMPONENT(AttendanceRewardPopup, UIBase)
REGISTER_COMPONENT(AttendanceDisplay)
REGISTER_COMPONENT(AttendanceCategory)
REGISTER_COMPONENT(AttendanceCheckPopup, UIBase)
