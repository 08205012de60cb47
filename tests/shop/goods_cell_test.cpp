/*
 * Makes single shop cells from rows of the goods table and reads back what their buy button says.
 * A test writes the purchase record first, then makes the cell with Show, then looks up parts by
 * path, where a part that is not found counts as not shown. For waits, it steps the world and
 * reads the same cell again.
 */
#include "data/tables/shop.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "game/save/game_data.h"
#include "shop/goods_display.h"
#include "support/game_test.h"

namespace {

using namespace std::chrono_literals;

/// A goods cell of the shop, alone, over the real goods table.
class GoodsCellTest : public GameTest {
protected:
    GoodsDisplay& Show(const cShop_Goods& goods) {
        Cells.push_back(engine::Instantiate("shop/goods_card")->Get<GoodsDisplay>());
        Cells.back()->SetData(goods, {});
        return *Cells.back();
    }
    static const cShop_Goods& Goods(int idx) { return ShopTable().Shop_Goods.Get(idx); }
    static cGoodsRecord& Record(int idx) { return Game().GoodsRecordOf(Goods(idx)); }
    static bool Shows(GoodsDisplay& cell, std::string_view part) { return bool(cell.Owner().Find(part)); }
    // Find's result is used unchecked, so this is for cells that show a price text; one that shows
    // a cost instead is asked through Shows.
    static std::string Price(GoodsDisplay& cell) {
        return cell.Owner().Find("Buy_Button/Price")->Get<ui::Text>()->GetText();
    }

    std::vector<engine::Handle<GoodsDisplay>> Cells;
};

TEST_F(GoodsCellTest, ThePriceTellsTheLimitTheWaitOrTheStorePriceByTheWayOfPaying) {
    constexpr int Ads = 100, FreeGift = 420, ForGold = 201, Renewed = 802, Once = 801;
    // A copy, so that the limit of 5 stays in the table's own row, which the first check reads.
    cShop_Goods unlimitedAds = Goods(Ads);
    unlimitedAds.BuyLimitCount = 0;
    // Both are recorded as bought once before their cells are made, yet one must offer its price
    // again and the other be sold out.
    Record(Renewed).BuyCount = Record(Once).BuyCount = 1;

    EXPECT_EQ(Price(Show(Goods(Ads))), "5 of 5 left");
    EXPECT_EQ(Price(Show(Goods(FreeGift))), "1 of 1 left");
    GoodsDisplay& unlimited = Show(unlimitedAds);
    EXPECT_EQ(Price(unlimited), "Watch ad");
    EXPECT_FALSE(Shows(unlimited, "Limit"));
    EXPECT_TRUE(Shows(unlimited, "Buy_Button/Ad"));
    GoodsDisplay& gold = Show(Goods(ForGold));
    EXPECT_TRUE(Shows(gold, "Buy_Button/Cost") && !Shows(gold, "Buy_Button/Price"));
    EXPECT_NE(Price(Show(Goods(Renewed))).find("0.99"), std::string::npos) << "the day renews it";
    EXPECT_EQ(Price(Show(Goods(Once))), "Sold out");
}

TEST_F(GoodsCellTest, AWaitShowsInPlaceOfThePriceAndCountsDownToIt) {
    constexpr int Ads = 100, ForGold = 201;
    Record(Ads).BuyCount = 5;
    // 26 hours read as 1 day and 2 hours; the 30 s on top keep the label off the edge of a minute.
    Record(Ads).RePurchaseTime = LocalNow() + 26h + 30s;
    Record(ForGold).RePurchaseTime = LocalNow() + 90s;

    GoodsDisplay& spent = Show(Goods(Ads));
    EXPECT_EQ(Price(spent), "1d 02:00");
    EXPECT_FALSE(Shows(spent, "Buy_Button/Ad")) << "all five are used";
    GoodsDisplay& gold = Show(Goods(ForGold));
    EXPECT_TRUE(Shows(gold, "Buy_Button/Price") && !Shows(gold, "Buy_Button/Cost"));
    EXPECT_EQ(Price(gold), "01:30");

    // 90 s less 31 leave 59; the 60 s after that make 91, one second past the wait.
    World().StepFor(31);
    EXPECT_EQ(Price(gold), "00:59");
    World().StepFor(60);
    EXPECT_TRUE(Shows(gold, "Buy_Button/Cost") && !Shows(gold, "Buy_Button/Price")) << "it sells again";
}

}  // namespace
