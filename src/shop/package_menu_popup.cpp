/*
 * Builds the package shop from the tables and the player's save: a row of category tabs, the
 * packages of the chosen category and a gift cell. SetUI groups the listed packages by category
 * and turns on the first tab; that tab's handler fills the panel through OnClickCategoryTab, which
 * turns on the first package tab in the same way. Toggles thus decide what is shown, and
 * curCategory and curGoods let their handlers ignore a choice that is already on screen. The lists
 * hold pointers into the shop table, so its rows must outlive them.
 */
#include "data/tables/quest.h"
#include "data/tables/shop.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/template.h"
#include "game/save/game_data.h"
#include "game/save/save_script.h"
#include "lobby/attention.h"
#include "lobby/widgets/menu_tab_display.h"
#include "shop/package_display.h"

namespace {

using Packages = std::vector<const cPackage_Attribute*>;

/// A step package stays after its purchase, until its last step has paid out.
bool IsListed(const cPackage_Attribute& package) {
    const cShop_Goods& goods = ShopTable().Shop_Goods.Get(package.GoodsIDX);
    cGameData& saved = LobbyAccess::GameData();
    // Before its purchase a step package is judged by IsOnSale like the others. Afterwards
    // IsOnSale no longer counts, so a package that has sold out for this player can still pay out
    // its steps.
    if (package.PackageRewardType != ePackageRewardType::PRT_Step || saved.GoodsRecordOf(goods).BuyCount == 0) {
        return IsOnSale(goods);
    }
    // The steps are the quests that share the package's category. With three steps and two
    // received, the third keeps the package listed; once that is received too, the next SetUI
    // leaves the package out.
    return std::ranges::any_of(QuestTable().Quest_Attribute, [&](const cQuest_Attribute& quest) {
        return quest.QuestCategoryType == package.QuestCategoryType && !saved.QuestRecord.at(quest.QuestIDX).isReceived;
    });
}

}  // namespace

/// The tab of a category of packages.
class PackageCategoryTabDisplay : public MenuTabDisplay {
public:
    void SetData(int titleKey, int idx) {
        categoryIndex = idx;
        MenuTabDisplay::SetData(titleKey);
    }

    // Stays -1 until SetData; the tab's handler compares it with curCategory.
    int categoryIndex = -1;
};

/// The packages on sale, by category, and the free gift.
class PackageMenuPopup : public UIBase {
public:
    void SetUI() override {
        // Reset before a tab is turned on: if the old category were kept, its tab's handler would
        // take it for already shown and leave the emptied panel as it is.
        curCategory = curGoods = -1;
        CategoryDic.clear();
        GameTools::DestroyChildren(*CategoryTabToggleGroup);
        // An empty list clears the panel and hides the arrows. This matters when nothing is
        // listed, as no tab handler will then run to do it.
        OnClickCategoryTab({});

        const cShopTable& shop = ShopTable();
        for (const cPackage_Category& category : shop.Package_Category) {
            for (const cPackage_Attribute& row : shop.Package_Attribute) {
                if (row.PackageCategoryIDX == category.PackageCategoryIDX && IsListed(row)) {
                    // An entry comes into being with its first listed package, so a category
                    // without one gets no tab, and an empty map means that nothing is listed.
                    CategoryDic[row.PackageCategoryIDX].push_back(&row);
                }
            }
        }
        NotRemainPackageObj->SetActive(CategoryDic.empty());
        CategoryTabGroupObj->SetActive(!CategoryDic.empty());
        for (const auto& [idx, packages] : CategoryDic) {
            const auto tab = AddCategory(shop.Package_Category.Get(idx), packages);
            if (idx == CategoryDic.begin()->first) tab->SetOn(true);  // As the tab group would.
        }
        SetGift();
    }

private:
    engine::Handle<ui::Toggle> AddCategory(const cPackage_Category& category, const Packages& packages) {
        const auto tab = GameTools::AddChild<PackageCategoryTabDisplay>(*CategoryTabToggleGroup, CategoryTabObj.Path);
        tab->SetData(category.CategoryName, category.PackageCategoryIDX);
        const std::string seenKey = engine::Format("Package_{0}", category.PackageCategoryIDX);
        // The badge shows while the save holds no 1 for this category, or when StepsOf holds for
        // one of its packages at the moment the tab is built.
        tab->BadgeObj->SetActive(
            SAVE_Script::LoadData_Get_Int(seenKey) != 1 ||
            std::ranges::any_of(packages, [](const auto* package) { return attention::StepsOf(*package); }));
        // The handler keeps its own copy of the list, so it does not depend on CategoryDic, which
        // the next SetUI clears.
        tab->toggle->OnChange.Subscribe(tab, [this, tab, seenKey, packages](bool value) {
            SAVE_Script::SaveData(seenKey, 1);
            tab->BadgeObj->SetActive(false);
            // Being turned off also calls the handler, with false; that marks the category as seen
            // but must not refill the panel.
            if (!value || tab->categoryIndex == curCategory) return;
            curCategory = tab->categoryIndex;
            OnClickCategoryTab(packages);
        });
        return tab->toggle;
    }

    void OnClickCategoryTab(const Packages& packages) {
        GameTools::DestroyChildren(*PackagePanelTarget);
        GameTools::DestroyChildren(*PackageTabToggleGroup);
        packageTabList.clear();
        curPackageDisplayList.clear();
        const bool hasChoice = packages.size() > 1;
        LeftBtnObj->SetActive(hasChoice);
        RightBtnObj->SetActive(hasChoice);
        for (const cPackage_Attribute* package : packages) {
            const auto cell = PackageDisplay::Create(*PackagePanelTarget, *package);
            curPackageDisplayList.push_back(cell);
            // A lone package needs no tab or arrows: its cell stays active, and packageTabList
            // stays empty.
            if (!hasChoice) {
                curGoods = package->GoodsIDX;
                return;
            }
            // With a choice, the cells are made at once but hidden, so changing tabs only switches
            // them on and off.
            cell->Owner().SetActive(false);
            const auto tab = GameTools::AddChild<MenuTabDisplay>(*PackageTabToggleGroup, PackageTabObj.Path);
            tab->SetData(package->TabName);
            tab->toggle->OnChange.Subscribe(tab, [this, cell, goods = package->GoodsIDX](bool value) {
                if (!value || goods == curGoods) return;
                curGoods = goods;
                for (const auto& shown : curPackageDisplayList) {
                    if (shown) shown->Owner().SetActive(false);
                }
                cell->Owner().SetActive(true);
            });
            packageTabList.push_back(tab->toggle);
        }
        if (hasChoice) packageTabList.front()->SetOn(true);
    }

    // Going size - 1 places forward is one place back: with three tabs and the first shown, (0 +
    // 2) % 3 gives the last.
    void OnClickLeftBtn() { Turn(packageTabList.size() - 1); }
    void OnClickRightBtn() { Turn(1); }

    // Needs at least one tab, because it divides by their number; the arrows that lead here are
    // hidden unless there are two packages or more. Turning the tab on leaves the change of cells
    // to the tab's own handler.
    void Turn(size_t places) {
        const auto shown = std::ranges::find_if(packageTabList, [](const auto& tab) { return tab->IsOn(); });
        packageTabList[(static_cast<size_t>(shown - packageTabList.begin()) + places) % packageTabList.size()]->SetOn(
            true);
    }

    void SetGift() {
        const cShop_Goods& gift = ShopTable().Shop_Goods.GetBy(&cShop_Goods::GoodsType, eGoodsType::GT_Gift);
        GiftGoods->Owner().SetActive(GameData().GoodsRecordOf(gift).RePurchaseTime <= LocalNow());
        // The answer runs SetGift again, which checks RePurchaseTime anew and hands the cell a
        // fresh callback.
        GiftGoods->SetData(gift, Bound([this](bool, const cShop_Goods&) { SetGift(); }));
    }

    engine::TemplatePath CategoryTabObj, PackageTabObj;
    engine::Handle<engine::Object> CategoryTabGroupObj, CategoryTabToggleGroup, PackageTabToggleGroup,
        PackagePanelTarget, LeftBtnObj, RightBtnObj, NotRemainPackageObj;
    engine::Handle<GoodsDisplay> GiftGoods;
    FIELDS(CategoryTabObj, CategoryTabGroupObj, CategoryTabToggleGroup, PackageTabObj, PackageTabToggleGroup,
           PackagePanelTarget, LeftBtnObj, RightBtnObj, NotRemainPackageObj, GiftGoods)
    METHODS(OnClickLeftBtn, OnClickRightBtn)

    int curCategory = -1;                           ///< The category shown, by index.
    int curGoods = -1;                              ///< The package shown, by goods index.
    engine::OrderedMap<int, Packages> CategoryDic;  ///< What is on sale, in the order of the categories.
    // Matches curPackageDisplayList in order when there is a choice.
    std::vector<engine::Handle<ui::Toggle>> packageTabList;
    std::vector<engine::Handle<PackageDisplay>> curPackageDisplayList;
};

REGISTER_COMPONENT(PackageCategoryTabDisplay, MenuTabDisplay)
REGISTER_COMPONENT(PackageMenuPopup, UIBase)
