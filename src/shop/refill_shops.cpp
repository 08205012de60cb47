/*
 * Runs the popups that sell energy and match tickets. Stock fills the cells with the goods of a
 * shop; a cell's answer goes to the popup's OnAnswer, and then the cells are stocked again so that
 * they can answer once more. EnergyShopPopup also keeps a recovery bar up to date.
 */
#include "data/enums/shop.h"
#include "data/game_const.h"
#include "data/tables/shop.h"
#include "data/text_key.h"
#include "foundation/game_times.h"
#include "foundation/game_tools.h"
#include "foundation/localize.h"
#include "game/save/game_data.h"
#include "lobby/ui_base.h"
#include "lobby/widgets/gauges.h"
#include "services/sdk_manager.h"
#include "shop/goods_display.h"

/// A popup with one cell for each goods of a shop.
class RefillShop : public UIBase {
protected:
    void Stock(eShopType shop) {
        const auto goods = ShopTable().Shop_Goods.AllBy(&cShop_Goods::ShopType, shop);
        // Goods are matched to cells by position, so the shop must have at least as many goods as
        // the popup has cells; further goods are not shown.
        for (size_t cell = 0; cell < GoodsDispList.size(); ++cell) {
            GoodsDispList[cell]->SetData(*goods.at(cell), Bound([this, shop](bool bought, const cShop_Goods& asked) {
                OnAnswer(bought, asked);
                Stock(shop);  // A cell calls back only once.
            }));
        }
    }

    // Called for refusals too, with bought false, and before the cells are stocked again.
    virtual void OnAnswer(bool bought, const cShop_Goods& goods) = 0;

private:
    std::vector<engine::Handle<GoodsDisplay>> GoodsDispList;
    FIELDS(GoodsDispList)
};

/// Sells energy, and shows when the next point comes by itself.
class EnergyShopPopup : public RefillShop {
public:
    void SetUI() override {
        Stock(eShopType::ST_EnergyShop);
        ShowRecovery();
    }

private:
    static inline TEXT_KEY(EnergyFullText, "UI", 49);

    void FixedUpdate() override { ShowRecovery(); }

    void ShowRecovery() {
        const cGameData& saved = GameData();
        // At or above the maximum there is no next point to wait for, so the bar is full and a
        // text replaces the time.
        if (saved.Energy() >= saved.PlayerData.MaxEnergy) {
            return RemainTimeSlider->SetData(1, Localize::Format("UI", EnergyFullText));
        }
        const TimeSpan remaining = saved.EnergyChargeTime - LocalNow();
        // The share still to wait, kept as a float so that the bar moves within a second. With a
        // quarter of the recovery time left it is 0.25, and the bar stands at 0.75.
        const float share = std::chrono::duration<float>(remaining).count() / GameConst::ENERGY_RECOVERSEC;
        RemainTimeSlider->SetData(1 - share, GameTools::GetTimeStr(remaining));
    }

    /// The attempt is reported, whether or not it succeeds.
    void OnAnswer(bool, const cShop_Goods& goods) override {
        SDKManager& services = SDKManager::instance();
        const bool byAd = goods.GoodsSaleType == eGoodsSaleType::GST_Ads;
        if (goods.GoodsType == eGoodsType::GT_Energy50) services.SendAnalytics("KD_Slaughter_Energy_50");
        if (goods.GoodsType == eGoodsType::GT_Energy10) {
            services.SendAnalytics(byAd ? "KD_AD_Slaughter_Energy" : "KD_Slaughter_Energy_10");
        }
    }

    engine::Handle<SliderValue> RemainTimeSlider;
    FIELDS(RemainTimeSlider)
};

/// Sells the tickets that online matches cost.
class PvpTicketShopPopup : public RefillShop {
public:
    void SetUI() override { Stock(eShopType::ST_PvpTicketShop); }

private:
    void OnAnswer(bool bought, const cShop_Goods& goods) override {
        // Unlike the energy shop, a refused purchase is not reported, and the popup stays open for
        // another try.
        if (!bought) return;
        const bool byAd = goods.GoodsSaleType == eGoodsSaleType::GST_Ads;
        SDKManager::instance().SendAnalytics(byAd ? "KD_AD_PVP_Ticket" : "KD_PVP_Ticket_Gold");
        OnClickCloseBtn();
    }
};

REGISTER_COMPONENT(EnergyShopPopup, RefillShop, UIBase)
REGISTER_COMPONENT(PvpTicketShopPopup, RefillShop, UIBase)
