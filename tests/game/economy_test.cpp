/*
 * Checks what the player pays and receives: shop goods, draws, sweeps, experience, upgrades and
 * the cheat panel. Many tests swap table rows for a few of their own through OtherRows, set exact
 * holdings with Hold, make one call on the hub, and compare the rewards it reports with the
 * inventory and records afterwards. Where real tables are used, the expected values are worked out
 * from the same rows, so the checks do not depend on the balance of the game.
 */
#include "data/enums/items.h"
#include "data/enums/modes.h"
#include "data/enums/quests.h"
#include "data/enums/shop.h"
#include "data/enums/weapons.h"
#include "data/game_const.h"
#include "data/tables/character.h"
#include "data/tables/draw.h"
#include "data/tables/item.h"
#include "data/tables/player.h"
#include "data/tables/reward.h"
#include "data/tables/scenario.h"
#include "data/tables/shop.h"
#include "data/tables/weapon.h"
#include "game/cheats.h"
#include "game/game_manager.h"
#include "game/hub_records.h"
#include "game/save/game_data.h"
#include "game/screens/cheat_ui.h"
#include "support/clock_test.h"
#include "support/other_rows.h"

namespace {

using enum eDrawSystemType;
using enum eGoodsSaleType;
using enum eItemType;
using enum eRecordDataType;
using enum eWeaponType;

class Economy : public ClockTest {
protected:
    // Sets the amount held instead of adding to it: the difference is added, and it is negative
    // when too much is held.
    static void Hold(eItemType item, int amount) { Game().AddItem(item, amount - Game().GetItemAmount(item)); }

    /// Empty when nothing was delivered.
    static RewardList Buy(int goods, int amount = 1, const RewardList& extras = {}) {
        RewardList granted;
        const bool paid = Hub().BuyGoods(goods, amount, extras, [&](const RewardList& rewards) { granted = rewards; });
        // The returned flag and the callback must agree: a purchase that succeeds delivers
        // something, and a refused one delivers nothing. The callback fills a local variable, so
        // it has to run before BuyGoods returns.
        EXPECT_EQ(paid, !granted.empty());
        return granted;
    }

    static constexpr eGoodsType Coins = eGoodsType::GT_Slotmachine_Coin;
    const Table<cShop_Goods>& Goods = ShopTable().Shop_Goods;
    // One unit of these goods holds 10 coins for every test of this fixture, which is where the 40
    // and 10 in the first test come from.
    const OtherRows<cGoodsItemMapping> Contents{ItemTable().GoodsItemMapping, {{Coins, IT_Pvp_Coin, 10}}};
};

TEST_F(Economy, GoodsCostTheirPriceAndOnlyTheFirstUnitEverIsDoubled) {
    const OtherRows shop(Goods, {{.GoodsIDX = 1,
                                  .GoodsType = Coins,
                                  .GoodsSaleType = GST_Item,
                                  .ItemType = IT_Gold,
                                  .Price = 5,
                                  .UseFirstPurchaseBonus = true},
                                 {.GoodsIDX = 2, .GoodsType = Coins}});
    Hold(IT_Gold, 24);
    // Three units give 30 coins and the first-purchase bonus 10 more; the extra money is likewise
    // 3 + 1. This costs 15 of the 24 gold.
    EXPECT_EQ(Buy(1, 3, {{IT_Money, 1}}), (RewardList{{IT_Pvp_Coin, 40}, {IT_Money, 4}}));
    EXPECT_EQ(Buy(1), (RewardList{{IT_Pvp_Coin, 10}}));
    // After four units 4 gold are left, less than the price of 5, so nothing is sold and BuyCount
    // stays at 4.
    EXPECT_EQ(Buy(1), RewardList());
    EXPECT_EQ(Buy(2), RewardList()) << "no way to pay";
    EXPECT_EQ(Hub().GetItemAmount(IT_Gold), 4);
    EXPECT_EQ(Game().GoodsRecordOf(Goods.Get(1)).BuyCount, 4);
}

TEST_F(Economy, GoodsKeepTheirDelayAndTheirDailyLimit) {
    const OtherRows shop(Goods,
                         {{.GoodsIDX = 1,
                           .GoodsType = Coins,
                           .GoodsSaleType = GST_Free,
                           .BuyLimitCount = 2,
                           .RepurchaseDelaySec = 900,
                           .IsLimitCountReset = true},
                          {.GoodsIDX = 2, .GoodsType = Coins, .GoodsSaleType = GST_Free, .RepurchaseDelaySec = 900}});
    const struct {
        DateTime Time;
        bool Limited, Unlimited;
    } tries[] = {{Day(0, 13), true, true},
                 {Day(0, 13, 14), false, false},
                 {Day(0, 13, 16), true, true},
                 {Day(1, 8), false, true},
                 {Day(1, 9, 1), true, true}};
    for (const auto& [time, limited, unlimited] : tries) {
        PassTimeTo(time);
        EXPECT_EQ(!Buy(1).empty(), limited);
        EXPECT_EQ(!Buy(2).empty(), unlimited);
    }
}

TEST_F(Economy, PiecesBeyondUseBecomeMileage) {
    constexpr eItemType Piece = IT_WeaponPiece_SG3;
    const cWeapon_Attribute& weapon = WeaponTable().Weapon_Attribute.Get(WT_SG3);
    const int worth = ItemTable().Item.Get(Piece).MileagePoint;
    // The total is the number of pieces that can still be put to use. Making the weapon lowers it
    // by what the weapon itself needed.
    const int beforeMaking = Hub().GetTotalWeaponPieceItem(Piece);
    Hub().AddWeapon(WT_SG3);
    const int useful = Hub().GetTotalWeaponPieceItem(Piece);
    EXPECT_EQ(beforeMaking - useful, weapon.NeedPieceItemTypeValue);

    const OtherRows shop(Goods, {{.GoodsIDX = 1, .GoodsSaleType = GST_Free}});
    Hold(Piece, useful - 6);
    // Room is left for 6 of the 20 pieces, so the other 14 are paid as mileage.
    EXPECT_EQ(Buy(1, 1, {{Piece, 20}}), (RewardList{{Piece, 6}, {IT_Mileage_Point, 14 * worth}}));

    // Replacing both odds tables for the current draw level leaves a single possible prize, ten
    // pieces, so the draw below is certain.
    const int odds = Hub().UpdateDrawLevelData(DST_Weapon_Draw).DrawIDX;
    const OtherRows groups(DrawTable().DrawSystem_GroupRate,
                           {{.DrawIDX = odds, .ItemGroupType = eItemGroupType::IGT_WeaponPiece, .DrawGroupRate = 1}});
    const OtherRows prizes(DrawTable().DrawSystem_DetailRate,
                           {{.DrawIDX = odds, .ItemType = Piece, .GetCount = 10, .GetRatio = 1}});
    Hold(Piece, useful + 3);
    const cDrawData result = Hub().DrawSystem(DST_Weapon_Draw);
    // Three pieces were already too many. They are converted together with the ten drawn, so the
    // amount is -3, the original amount stays 10 and the mileage is for 13.
    EXPECT_EQ(std::tuple(result.Amount, result.OrigAmount, result.Mileage), std::tuple(-3, 10, 13 * worth));

    // A saved game may hold pieces up to the top of the range; the mileage that they become stops there too.
    constexpr int Most = std::numeric_limits<int>::max();
    Hold(Piece, Most);
    // DrawSystem only works out a result and pays nothing, so the pieces are still at the top of
    // the range for the purchase that follows.
    EXPECT_EQ(Hub().DrawSystem(DST_Weapon_Draw).Mileage, Most);
    EXPECT_EQ(Buy(1, 1, {{Piece, 20}}), (RewardList{{IT_Mileage_Point, Most}}));
    const cDrawSystem& draw = DrawTable().DrawSystem.Get(DST_Weapon_Draw);
    // The purchase turned the pieces into mileage, so they are set again. Mileage is now at its
    // top as well, and the paid draw must leave it there instead of overflowing.
    Hold(Piece, Most);
    Hold(draw.ItemType, draw.ItemAmount);
    Hub().DrawItem(DST_Weapon_Draw, 1, {});
    EXPECT_EQ(Hub().GetItemAmount(IT_Mileage_Point), Most);
}

TEST_F(Economy, SeededDrawsFollowTheOddsOfTheTables) {
    constexpr int Draws = 6000;
    const cDrawTable& tables = DrawTable();
    Hub().curModeType = eModeType::MT_Experience;  // Nothing counts, so the draw levels stay where they are.
    for (const cDrawSystem& draw : tables.DrawSystem) {
        const int odds = Hub().UpdateDrawLevelData(draw.DrawSystemType).DrawIDX;
        std::map<std::pair<eItemType, int>, double> chance, seen;
        double groupWeights = 0;
        for (const auto* group : tables.DrawSystem_GroupRate.All(odds)) groupWeights += group->DrawGroupRate;
        for (const auto* group : tables.DrawSystem_GroupRate.All(odds)) {
            const auto prizes = tables.DrawSystem_DetailRate.All(odds, group->DrawSystemRewardType);
            double weights = 0;
            for (const auto* prize : prizes) weights += prize->GetRatio;
            for (const auto* prize : prizes) {
                // The chance is the group's share times the prize's share within its group. With
                // group weights 1 and 3, and two equal prizes in the second, each of those has 3/4
                // * 1/2 = 0.375. It is summed because the same item and count may occur in several
                // rows.
                chance[{prize->ItemType, prize->GetCount}] +=
                    group->DrawGroupRate / groupWeights * prize->GetRatio / weights;
            }
        }
        for (int i = 0; i < Draws; ++i) {
            const cDrawData result = Hub().DrawSystem(draw.DrawSystemType);
            // The original amount is counted, since Amount may be lowered when pieces turn into
            // mileage.
            ++seen[{result.ItemType, result.OrigAmount}];
        }
        for (const auto& [prize, p] : chance) {
            // The tolerance is five standard deviations of the count, plus one for prizes that can
            // occur. For p = 0.5 that is 3000 give or take about 195. For p = 0 it is zero, so
            // such a prize must never appear.
            EXPECT_NEAR(seen[prize], Draws * p, 5 * std::sqrt(Draws * p * (1 - p)) + (p > 0))
                << engine::EnumName(prize.first);
        }
    }
}

TEST_F(Economy, TenDrawsArePaidWhollyInTicketsOrWhollyInGold) {
    const cDrawSystem& draw = DrawTable().DrawSystem.Get(DST_Character_Draw);
    size_t results = 0;
    const auto count = [&](const std::vector<cDrawData>& drawn) { results += drawn.size(); };
    Hold(draw.ItemType, 19 * draw.ItemAmount);
    Hold(IT_Gold, 19 * draw.GoldAmount);
    // The first request takes 10 of 19 tickets' worth and the second 10 of 19 draws' worth of
    // gold. The third finds 9 of each left, and is refused because the two are not combined.
    for (int request = 0; request < 3; ++request) Hub().DrawItem(DST_Character_Draw, 10, count);
    EXPECT_EQ(results, 20u);
    EXPECT_EQ(Hub().GetItemAmount(draw.ItemType), 9 * draw.ItemAmount);
    EXPECT_EQ(Hub().GetRecordData(RDT_UseGold), 10 * draw.GoldAmount);
    // This is a lower bound, as surplus pieces may add mileage on top.
    EXPECT_GE(Hub().GetItemAmount(IT_Mileage_Point), 20 * draw.MileagePoint);
}

TEST_F(Economy, AGiftDrawWaitsOrTakesAnAdvertisementUntilItsDailyLimit) {
    const OtherRows draws(DrawTable().DrawSystem,
                          {{.DrawSystemType = DST_FreeGift_Draw, .DrawLimitCount = 2, .ReDrawDelaySec = 3600}});
    std::vector<size_t> answers;
    const auto draw = [&] {
        Hub().DrawItem(DST_FreeGift_Draw, 1, [&](const auto& drawn) { answers.push_back(drawn.size()); });
    };
    draw();
    draw();
    WatchAdvertisement();
    draw();
    draw();
    // Four draws and one watched advertisement bring only two prizes, which is the limit set
    // above. After that the next draw waits for the reset and not for an hour.
    EXPECT_EQ(answers, (std::vector<size_t>{1, 0, 1}));
    EXPECT_EQ(Game().DrawRecordOf(DST_FreeGift_Draw).ReDrawTime, Day(1, 9));

    PassTimeTo(Day(2, 8, 50));
    draw();
    // An hour's delay would end at 9:50, but the reset at 9:00 comes first and is used instead.
    EXPECT_EQ(Game().DrawRecordOf(DST_FreeGift_Draw).ReDrawTime, Day(2, 9));
}

TEST_F(Economy, ASweepRunsAsOftenAsTheEnergyAllows) {
    const cSweep_Level& level = ScenarioTable().Sweep_Level.front();
    const OtherRows fixed(RewardTable().Reward,
                          {{.RewardIDX = level.FixRewardIDX, .RewardItem1 = IT_Money, .RewardItem1Count = 100}});
    // The second argument of Sweep picks between these two rows: choosing money gives 7 money a
    // run and no gold.
    const OtherRows custom(RewardTable().Reward_Custom,
                           {{level.CustomRewardIDX, "", IT_Gold, 1}, {level.CustomRewardIDX, "", IT_Money, 7}});
    const OtherRows random(RewardTable().Reward_Random, {{level.RandomRewardIDX, "", IT_LvUp_AR, 2, 1}});
    Hold(IT_Energy, 12);
    Hold(IT_Money, 0);
    RewardList result;
    Hub().Sweep(5, IT_Money, [&](const RewardList& rewards) { result = rewards; });
    // Of the five runs asked for, 12 energy pays for two and leaves 2. Each gives 100 + 7 money
    // and 2 of the random item, so 214 and 4 in all.
    EXPECT_EQ(result, (RewardList{{IT_Money, 214}, {IT_LvUp_AR, 4}}));
    EXPECT_EQ(Hub().GetItemAmount(IT_Money), 214);
    EXPECT_EQ(Game().Energy(), 2);
}

TEST_F(Economy, SeveralLevelsAtOncePayEveryReward) {
    const auto& levels = PlayerTable().Player_Lv;
    RewardList due = RewardTable().GetRewardList(levels.Get(2).RewardIDX);
    MergeRewards(due, RewardTable().GetRewardList(levels.Get(3).RewardIDX));
    ItemAmounts before = Game().GetInventory();
    std::tuple<int, int, RewardList> told;
    // This is enough for two levels with one point over. The callback also hands over the energy
    // cap of level 1, the one that applied before the rise.
    Hub().AddPlayerExp(levels.Get(1).NeedEXP + levels.Get(2).NeedEXP + 1, [&](auto... values) { told = {values...}; });
    EXPECT_EQ(told, std::tuple(2, levels.Get(1).MaxEnergy, due));
    EXPECT_EQ(Game().PlayerData.Exp, 1);
    for (const auto& [item, amount] : due) EXPECT_EQ(Hub().GetItemAmount(item), before[item] + amount);
    EXPECT_EQ(Events("KD_Player_Level_Up_003"), 1);

    // With one point already held, a plain int sum would overflow here. The level must stop at the
    // last row, with no experience left over.
    Hub().AddPlayerExp(INT_MAX);
    EXPECT_EQ(std::pair(Game().PlayerData.Level, Game().PlayerData.Exp), std::pair(levels.back().PlayerLV, 0));
}

TEST_F(Economy, GrowthStopsAtTheGradesLimitAndEverythingCanReachItsTop) {
    // This is a reference, so the later checks see what the cheats did to the same character.
    const cCharData& character = Game().PVEChar();
    Hub().AddCharExp(character.CharType, INT_MAX);
    EXPECT_EQ(std::tuple(character.Grade, character.Level, character.Exp), std::tuple(1, character.MaxLevel, 0));

    // Everything is owned before the buff is read, so the difference below comes from the single
    // level gained by WT_AR1.
    for (const auto& row : CharacterTable().Character_Attribute) Hub().AddChar(row.CharacterType);
    for (const auto& row : WeaponTable().Weapon_Attribute) Hub().AddWeapon(row.WeaponType);
    const float buff = Hub().GetWeaponCollectionBuff(eWeaponGroupType::WGT_AR);
    Hub().WeaponLevelUp(WT_AR1);
    EXPECT_NEAR(Hub().GetWeaponCollectionBuff(eWeaponGroupType::WGT_AR) - buff, GameConst::RARITY_D_ATKBUFF_PER, 1e-5);

    cheats::MaximizeCharacters();
    cheats::MaximizeWeapons();
    EXPECT_EQ(std::pair(character.Grade, character.Level), std::pair(character.MaxGrade, character.MaxLevel));
    EXPECT_EQ(Game().WeaponDic.at(WT_AT1).Level, 30);
    EXPECT_EQ(Hub().GetTotalWeaponPieceItem(IT_WeaponPiece_AR1), 0);
}

}  // namespace

namespace {

TEST_F(Economy, TheCheatPanelTakesItemNamesInAnyCaseAndClearsAtMostEightyDefenseStages) {
    engine::Object& holder = engine::NewObject("Cheats");
    CheatUI& panel = holder.Add<CheatUI>();
    World().StepFor(0.1f);  // Outside QA mode its start makes nothing, and needs no buttons to copy.
    const int gold = Game().GetItemAmount(IT_Gold);
    panel.OnChangeItem("it_gold");
    // An unknown name leaves the earlier choice in place, so the 25 still go to gold.
    panel.OnChangeItem("no such item");
    panel.OnChangeItemCnt("25");
    panel.OnClickAddItem();
    EXPECT_EQ(Game().GetItemAmount(IT_Gold), gold + 25);
    // With an amount that is not a number, the button takes nothing away.
    panel.OnChangeItemCnt("ten");
    panel.OnClickSubItem();
    EXPECT_EQ(Game().GetItemAmount(IT_Gold), gold + 25);

    panel.OnChangeStage("150");
    panel.OnClickDefenseClear();
    EXPECT_EQ(Game().ClearDefenseList.size(), 80u);
    EXPECT_EQ(Hub().curModeType, eModeType::MT_None);
}

}  // namespace
