#include "data/data_tables.h"
#include "engine/scene/template.h"
#include "game/game_manager.h"
#include "game/save/save_script.h"
#include "lobby/attention.h"
#include "lobby/widgets/menu_tab_display.h"
#include "shop/package_display.h"

namespace {

using Packages = std::vector<const cPackage_Attribute*>;

/// A step package stays after its purchase, until its last step has paid out.
bool IsListed(const cPackage_Attribute& package) {
    const cShop_Goods& goods = Tables().ShopTable.Shop_Goods.Get(package.GoodsIDX);
    cGameData& saved = LobbyAccess::GameData();
    if (package.PackageRewardType != ePackageRewardType::PRT_Step || saved.GoodsRecordOf(goods).BuyCount == 0) {
        return IsOnSale(goods);
    }
    return std::ranges::any_of(Tables().QuestTable.Quest_Attribute, [&](const cQuest_Attribute& quest) {
        return quest.QuestCategoryType == package.QuestCategoryType && !saved.QuestRecord.at(quest.QuestIDX).isReceived;
    });
}

}  // namespace

/// The packages on sale, by category, and the free gift.
class PackageMenuPopup : public UIBase {
public:
    void SetUI() override {
        GameTools::DestroyChildren(*CategoryTabToggleGroup);
        OnClickCategoryTab({});
        bool anyOnSale = false;
        for (const cPackage_Category& category : Tables().ShopTable.Package_Category) {
            const Packages packages = Tables().ShopTable.Package_Attribute.AllIf([&](const cPackage_Attribute& row) {
                return row.PackageCategoryIDX == category.PackageCategoryIDX && IsListed(row);
            });
            if (packages.empty()) continue;
            const auto tab = AddCategory(category, packages);
            if (!std::exchange(anyOnSale, true)) tab->SetOn(true);
        }
        NotRemainPackageObj->SetActive(!anyOnSale);
        SetGift();
    }

private:
    engine::Handle<ui::Toggle> AddCategory(const cPackage_Category& category, const Packages& packages) {
        const auto tab = GameTools::AddChild<MenuTabDisplay>(*CategoryTabToggleGroup, CategoryTabObj.Path);
        tab->SetData(category.CategoryName);
        const std::string seenKey = engine::Format("Package_{0}", category.PackageCategoryIDX);
        tab->BadgeObj->SetActive(
            SAVE_Script::LoadData_Get_Int(seenKey) != 1 ||
            std::ranges::any_of(packages, [](const auto* package) { return attention::StepsOf(*package); }));
        tab->toggle->OnChange.Subscribe(tab, [this, tab, seenKey, packages](bool value) {
            SAVE_Script::SaveData(seenKey, 1);
            tab->BadgeObj->SetActive(false);
            if (value) OnClickCategoryTab(packages);
        });
        return tab->toggle;
    }

    void OnClickCategoryTab(const Packages& packages) {
        GameTools::DestroyChildren(*PackagePanelTarget);
        GameTools::DestroyChildren(*PackageTabToggleGroup);
        packageTabList.clear();
        const bool hasChoice = packages.size() > 1;
        LeftBtnObj->SetActive(hasChoice);
        RightBtnObj->SetActive(hasChoice);
        for (const cPackage_Attribute* package : packages) {
            const auto cell = PackageDisplay::Create(*PackagePanelTarget, *package);
            if (!hasChoice) return;
            cell->Owner().SetActive(false);
            const auto tab = GameTools::AddChild<MenuTabDisplay>(*PackageTabToggleGroup, PackageTabObj.Path);
            tab->SetData(package->TabName);
            tab->toggle->OnChange.Subscribe(cell, [cell](bool value) { cell->Owner().SetActive(value); });
            packageTabList.push_back(tab->toggle);
        }
        if (hasChoice) packageTabList.front()->SetOn(true);
    }

    void OnClickLeftBtn() { Turn(packageTabList.size() - 1); }
    void OnClickRightBtn() { Turn(1); }

    void Turn(size_t places) {
        const auto shown = std::ranges::find_if(packageTabList, [](const auto& tab) { return tab->IsOn(); });
        packageTabList[(static_cast<size_t>(shown - packageTabList.begin()) + places) % packageTabList.size()]->SetOn(
            true);
    }

    void SetGift() {
        const cShop_Goods& gift = Tables().ShopTable.Shop_Goods.GetBy(&cShop_Goods::GoodsType, eGoodsType::GT_Gift);
        GiftGoods->Owner().SetActive(GameData().GoodsRecordOf(gift).RePurchaseTime <= LocalNow());
        GiftGoods->SetData(gift, Bound([this](bool, const cShop_Goods&) { SetGift(); }));
    }

    engine::TemplatePath CategoryTabObj, PackageTabObj;
    engine::Handle<engine::Object> CategoryTabToggleGroup, PackageTabToggleGroup, PackagePanelTarget, LeftBtnObj,
        RightBtnObj, NotRemainPackageObj;
    engine::Handle<GoodsDisplay> GiftGoods;
    FIELDS(CategoryTabObj, CategoryTabToggleGroup, PackageTabObj, PackageTabToggleGroup, PackagePanelTarget, LeftBtnObj,
           RightBtnObj, NotRemainPackageObj, GiftGoods)
    METHODS(OnClickLeftBtn, OnClickRightBtn)

    std::vector<engine::Handle<ui::Toggle>> packageTabList;
};

REGISTER_COMPONENT(PackageMenuPopup, UIBase)
