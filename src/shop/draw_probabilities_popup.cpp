#include "shop/draw_probabilities_popup.h"

#include "data/tables/draw.h"
#include "data/text_key.h"
#include "foundation/game_tools.h"
#include "foundation/localize.h"
#include "foundation/localizer.h"
#include "game/draws.h"
#include "game/lobby.h"

REGISTER_COMPONENT(DrawChanceDisplay)
REGISTER_COMPONENT(DrawProbabilitiesPopup, UIBase)

namespace {

TEXT_KEY(NoLowerLevelText, "UI", 537);
TEXT_KEY(NoHigherLevelText, "UI", 538);
constexpr size_t MostCentredGroups = 4;

}  // namespace

void DrawChanceDisplay::SetData(const cDraw_Display_Data& data) {
    if (RarityImg) RarityImg->SetSprite(data.ItemRarityImage);
    NameText->SetText(fmt::format("{} x{}", Localize::Format("Name", data.ItemName), data.GetCount));
    GroupText->SetLocalizeKey(data.ItemGroup);
    ChanceText->SetText(fmt::format("{} %", data.Chance));
}

void DrawProbabilitiesPopup::SetData(eDrawSystemType type) {
    curType = type;
    ShowLevel(Draws().UpdateDrawLevelData(type).DrawLv);
}

void DrawProbabilitiesPopup::OnClickLeft() {
    TurnTo(curLevel - 1, NoLowerLevelText);
}

void DrawProbabilitiesPopup::OnClickRight() {
    TurnTo(curLevel + 1, NoHigherLevelText);
}

void DrawProbabilitiesPopup::TurnTo(int level, int noSuchLevelText) {
    if (DrawTable().Draw_Level.Find(curType, level)) {
        ShowLevel(level);
    } else {
        HubLobby().OpenToast("UI", noSuchLevelText);
    }
}

void DrawProbabilitiesPopup::ShowLevel(int level) {
    const cDrawTable& tables = DrawTable();
    curLevel = level;
    TitleText->SetLocalize("Name", tables.DrawSystem.Get(curType).DrawTableName, level);
    const bool hasPages = tables.Draw_Level.Find(curType, 2) != nullptr;
    LeftObj->SetActive(hasPages);
    RightObj->SetActive(hasPages);

    const int odds = tables.Draw_Level.Get(curType, level).DrawIDX;
    ShowGroups(odds);
    GameTools::DestroyChildren(*ObjTarget);
    for (const cDraw_Display_Data* row : tables.Draw_Display_Data.All(odds)) {
        GameTools::AddChild<DrawChanceDisplay>(*ObjTarget, CellTemplate().Path)->SetData(*row);
    }
}

void DrawProbabilitiesPopup::ShowGroups(int odds) {
    for (const auto& label : GroupChance) label->Owner().SetActive(false);
    const auto groups = DrawTable().DrawSystem_GroupRate.All(odds);
    for (const cDrawSystem_GroupRate* group : groups) {
        Localizer& label = *GroupChance.at(engine::ToInt(group->DrawSystemRewardType) - 1);
        label.Owner().SetActive(true);
        label.SetLocalizeParam(group->DrawGroupRate);
    }
    const engine::Vec2 pivot{groups.size() <= MostCentredGroups ? 0.5f : 0, 0.5f};
    GroupRect->Pivot = GroupRect->AnchorMin = GroupRect->AnchorMax = pivot;
}

const engine::TemplatePath& DrawProbabilitiesPopup::CellTemplate() const {
    if (curType == eDrawSystemType::DST_Weapon_Draw) return WeaponObj;
    return curType == eDrawSystemType::DST_Character_Draw ? CharacterObj : ItemObj;
}
