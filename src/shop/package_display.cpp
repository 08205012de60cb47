/*
 * Adds a package's pictures, purchase limit and repeating countdown to the ordinary goods cell.
 * Create makes the cell from the template named in the package's row and fills it at once. SetData
 * lets the base class draw the goods first, and FixedUpdate then keeps the remaining time current.
 */
#include "shop/package_display.h"
#include "foundation/game_times.h"
#include "game/goods.h"

#include "data/game_const.h"
#include "data/tables/shop.h"
#include "data/text_key.h"
#include "game/save/game_data.h"

REGISTER_COMPONENT(PackageDisplay, GoodsDisplay)

namespace {

TEXT_KEY(LimitedText, "UI", 373);
TEXT_KEY(UnlimitedText, "UI", 374);

}  // namespace

engine::Handle<PackageDisplay> PackageDisplay::Create(engine::Object& parent, const cPackage_Attribute& attr) {
    const std::string path = engine::Format("{0}/{1}", GameConst::UIPath, attr.PackagePrefabName);
    const auto cell = GameTools::AddChild<PackageDisplay>(parent, path);
    cell->SetData(ShopTable().Shop_Goods.Get(attr.GoodsIDX), attr);
    return cell;
}

void PackageDisplay::SetData(const cShop_Goods& goods, const cPackage_Attribute& attr) {
    // Comes first because PurchasesLeft below reads the row that the base class stores.
    GoodsDisplay::SetData(goods, {});
    PackageAttr = &attr;
    BGImg->SetSprite(attr.BackGroundImg);
    PackageImg1->SetSprite(attr.PackageImg1);
    PackageImg2->SetSprite(attr.PackageImg2);
    PackageImg2Obj->SetActive(!attr.PackageImg2.empty());
    BuyLimitText->SetLocalize("UI", goods.BuyLimitCount > 0 ? LimitedText : UnlimitedText, PurchasesLeft(),
                              goods.BuyLimitCount);
    RemainTimeObj->SetActive(attr.DisplayRepeatCycle_Day > 0);
    // Forces the call below to work out the end for this package at once; PackageAttr must be set
    // by then.
    FakeResetTime = {};
    FixedUpdate();
}

void PackageDisplay::FixedUpdate() {
    // Packages without a repeat cycle have no countdown, and before SetData there is no row to
    // read.
    if (!PackageAttr || PackageAttr->DisplayRepeatCycle_Day <= 0) return;
    if (FakeResetTime < LocalNow()) {
        FakeResetTime = GameTools::GetFakeResetTime(GameData().CreatedTime, PackageAttr->DisplayRepeatCycle_Day);
    }
    RemainTimeText->SetLocalizeParam(GameTools::GetTimeStr(FakeResetTime - LocalNow()));
}

void PackageDisplay::OnClickBtn() {
    // Refill goes through the virtual SetData with the same two rows, so the purchases left are
    // renewed and a derived cell redraws its own parts too.
    Goods().BuyGoods(GoodsData->GoodsIDX, BuyAmount, Bound([this](const RewardList&) { Refill(); }));
}
