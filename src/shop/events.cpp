// The event menu and its panels.

#include "data/game_const.h"
#include "data/tables/quest.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "foundation/game_times.h"
#include "foundation/game_tools.h"
#include "foundation/localizer.h"
#include "game/save/game_data.h"
#include "game/save/save_script.h"
#include "lobby/ui_base.h"
#include "lobby/widgets/menu_tab_display.h"
#include "lobby/widgets/quest_display.h"

namespace {

using Steps = std::vector<const cQuest_Attribute*>;

constexpr float StepPitch = 240;

// The steps come in table order, and the last one stands for the whole event wherever its total is
// shown.
Steps StepsOf(const cEventQuest_Attribute& event) {
    return QuestTable().Quest_Attribute.AllBy(&cQuest_Attribute::QuestCategoryType, event.QuestCategoryType);
}

const cQuestRecord& RecordOf(const cQuest_Attribute* step) {
    return LobbyAccess::GameData().QuestRecord.at(step->QuestIDX);
}

// Steps lie side by side from 0, each StepPitch wide, so the centres are at 120, 360, 600 and so
// on.
float CentreOfStep(size_t index) {
    return (static_cast<float>(index) + 0.5f) * StepPitch;
}

/// The bar reaches a step's centre exactly when the count reaches its target.
float BarLength(const Steps& steps, int count) {
    // The first stretch runs from length 0 at count 0 to the first centre. With targets 10 and 30,
    // a count of 20 is past the first step, so from is 120 and fromCount 10; it lies halfway to
    // 30, which gives a length of 240. The targets must rise from step to step for this to hold.
    float from = 0, fromCount = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto target = static_cast<float>(steps[i]->ActionCount);
        if (static_cast<float>(count) <= target) {
            return engine::Lerp(from, CentreOfStep(i),
                                engine::InverseLerp(fromCount, target, static_cast<float>(count)));
        }
        from = CentreOfStep(i);
        fromCount = target;
    }
    // Past the last target the bar stops at the last centre, which ShowProgress turns into a full
    // gauge.
    return from;
}

}  // namespace

/// One event: its steps in a strip along a progress bar. A template may leave out its title, clock, picture and bar.
class EventPanelDisplay : public engine::Component, LobbyAccess {
public:
    // The tab is kept so that the steps can refresh its badge later. The other overload does
    // without one, which is why the step callback tests the handle first.
    void SetData(const cEventQuest_Attribute& eventAttr, engine::Handle<MenuTabDisplay> wiredTab) {
        WiredTabDisplay = wiredTab;
        SetData(eventAttr);
    }

    void SetData(const cEventQuest_Attribute& eventAttr) {
        // Set before the clock is started below, since FixedUpdate returns early while this is
        // null.
        curEventAttr = &eventAttr;
        const Steps steps = StepsOf(eventAttr);
        if (TitleText) TitleText->SetLocalizeKey(eventAttr.QuestCategoryName);
        if (RemainTimeText) {
            RemainTimeText->Owner().SetActive(eventAttr.LimitTimeDay > 0);
            // Resetting the time makes the FixedUpdate call that follows work out a new end at
            // once, so the text is right before the first tick.
            FakeResetTime = {};
            FixedUpdate();
        }
        if (EventImg) EventImg->SetSprite(eventAttr.ImageName);
        PurposeText->SetLocalizeKey(eventAttr.QuestCategoryExplain);

        // The last step's count serves both the total text and the bar. This needs at least one
        // step, which IsListed ensures for the events of the menu.
        const int count = RecordOf(steps.back()).Count;
        GameTools::SetQuestExplain(*TotalProgressText, eventAttr.ProgressCondition, *steps.back(), count);
        for (const cQuest_Attribute* step : steps) {
            GameTools::AddChild<QuestDisplay>(*QuestTarget, QuestObj.Path)->SetData(step->QuestIDX, [this] {
                if (WiredTabDisplay) WiredTabDisplay->IsBadgeStillNeeded();
            });
        }
        if (ProgressSlider) ShowProgress(steps, count);
        ScrollToClaim(steps);
    }

private:
    void ShowProgress(const Steps& steps, int count) {
        // The bar ends at the last step's centre, not at its far edge: three steps give 600, not
        // 720. A length of 240 then becomes a gauge value of 0.4.
        const float width = CentreOfStep(steps.size() - 1);
        ProgressSlider->Frame().Size.x = width;
        ProgressSlider->SetValue(BarLength(steps, count) / width);
    }

    void ScrollToClaim(const Steps& steps) {
        // RecordOf is the projection, so the test is made on each step's saved record and finds
        // the first step that is available. If there is none, the strip keeps its position.
        const auto due = std::ranges::find_if(steps, &cQuestRecord::IsAvailable, RecordOf);
        if (due == steps.end()) return;
        // The step cells have only just been added, so the layout is brought up to date before a
        // scroll position is set on it.
        ui::UpdateLayout(Owner());
        // The first step maps to 0 and the last to 1, so the third of five gives 2 / 4 = 0.5. A
        // single step would divide by zero and takes 0 instead.
        const float place = steps.size() == 1 ? 0 : static_cast<float>(due - steps.begin()) / float(steps.size() - 1);
        scroll->SetProgress(place);
    }

    /// Its time runs out every so many days from the save's creation, and starts again.
    void FixedUpdate() override {
        if (!curEventAttr || !RemainTimeText || curEventAttr->LimitTimeDay <= 0) return;
        // The end is worked out again only once it has passed, while the text below is renewed on
        // every call.
        if (FakeResetTime < LocalNow()) {
            FakeResetTime = GameTools::GetFakeResetTime(GameData().CreatedTime, curEventAttr->LimitTimeDay);
        }
        RemainTimeText->SetLocalizeParam(GameTools::GetTimeStr(FakeResetTime - LocalNow()));
    }

    engine::OptionalHandle<Localizer> TitleText, RemainTimeText;
    engine::Handle<Localizer> PurposeText, TotalProgressText;
    engine::OptionalHandle<ui::Image> EventImg;
    engine::Handle<ui::ScrollView> scroll;
    engine::OptionalHandle<ui::Gauge> ProgressSlider;
    engine::TemplatePath QuestObj;
    engine::Handle<engine::Object> QuestTarget;
    FIELDS(TitleText, RemainTimeText, PurposeText, TotalProgressText, EventImg, scroll, ProgressSlider, QuestObj,
           QuestTarget)

    const cEventQuest_Attribute* curEventAttr = nullptr;
    DateTime FakeResetTime{};
    engine::Handle<MenuTabDisplay> WiredTabDisplay;
};

/// A tab and a panel for each event that is open and still has something to give.
class EventMenuPopup : public UIBase {
public:
    void SetUI() override {
        // Tabs and panels are built in pairs, so both groups are emptied first; otherwise a second
        // opening would add to the old ones.
        GameTools::DestroyChildren(*TabToggleGroup);
        GameTools::DestroyChildren(*EventPanelTarget);
        const auto events = QuestTable().EventQuest_Attribute.AllIf(IsListed);
        NotRemainEventObj->SetActive(events.empty());
        TabGroupObj->SetActive(!events.empty());
        for (const cEventQuest_Attribute* event : events) AddEvent(*event);
    }

private:
    // An event is listed once its opening record has reached PurposeCount, and drops out when all
    // its steps are received. One without steps counts as fully received, because all_of is true
    // for an empty list, and so never reaches a panel that reads its last step.
    static bool IsListed(const cEventQuest_Attribute& event) {
        return GameData().GetRecordData(event.OpenCondition) >= event.PurposeCount &&
               !std::ranges::all_of(StepsOf(event), &cQuestRecord::isReceived, RecordOf);
    }

    void AddEvent(const cEventQuest_Attribute& event) {
        const auto tab = GameTools::AddChild<MenuTabDisplay>(*TabToggleGroup, TabObj.Path);
        tab->SetData(event);
        const std::string path = engine::Format("{0}/{1}", GameConst::UIPath, event.PrefabName);
        const auto panel = GameTools::AddChild<EventPanelDisplay>(*EventPanelTarget, path);
        panel->SetData(event, tab);
        // Panels start hidden, and each is shown or hidden by its own tab's toggle below.
        panel->Owner().SetActive(false);

        // The handler below keeps this view and not a copy of the text, so the enum's name has to
        // outlive the tab.
        const std::string_view seenKey = engine::EnumName(event.QuestCategoryType);
        // Until the tab has been toggled once, its badge is lit whatever its steps say; from then
        // on the tab decides for itself.
        SAVE_Script::LoadData_Get_Int(seenKey) == 1 ? tab->IsBadgeStillNeeded() : tab->BadgeObj->SetActive(true);
        // Runs for both values: true shows the panel, false hides it when another tab is chosen,
        // and either way the badge is looked at again and the event is saved as seen.
        tab->toggle->OnChange.Subscribe(panel, [tab, panel, seenKey](bool value) {
            panel->Owner().SetActive(value);
            tab->IsBadgeStillNeeded();
            SAVE_Script::SaveData(seenKey, 1);
        });
    }

    engine::TemplatePath TabObj;
    engine::Handle<engine::Object> TabToggleGroup, EventPanelTarget, TabGroupObj, NotRemainEventObj;
    FIELDS(TabObj, TabToggleGroup, EventPanelTarget, TabGroupObj, NotRemainEventObj)
};

REGISTER_COMPONENT(EventPanelDisplay)
REGISTER_COMPONENT(EventMenuPopup, UIBase)
