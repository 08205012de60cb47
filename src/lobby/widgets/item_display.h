#pragma once

#include <functional>

#include "data/enums/items.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizer.h"

namespace nDataTables {
struct cItem;
struct cRewardData;
}  // namespace nDataTables

/// An item and an amount. A template may leave out any of its parts.
class ItemDisplay : public engine::Component {
public:
    using Callback = std::function<void(eItemType)>;

    void SetData(eItemType type, int amount, Callback onClick = {});
    void SetData(const nDataTables::cRewardData& reward, Callback onClick = {});
    virtual void SetAmount(int amount);
    void SetAmount(const std::string& text);
    void SetHighlight(bool on);
    virtual void OnClickBtn();

    eItemType ItemType = eItemType::IT_None;
    int Amount = 0;

    engine::OptionalHandle<ui::Image> ItemImage, ItemBg, RarityImg;
    engine::OptionalHandle<Localizer> ItemName, ItemExplain;
    engine::OptionalHandle<ui::Text> ItemAmount;
    engine::OptionalHandle<engine::Object> PieceIcon, HighlightObj;

private:
    Callback OnClickAction;

    FIELDS(ItemImage, ItemName, ItemExplain, ItemAmount, ItemBg, RarityImg, PieceIcon, HighlightObj)
    METHODS(OnClickBtn)
};

/// Shows the item's colour, its rarity and whether it is a piece, on those of the parts that exist.
void ShowItemMarks(const nDataTables::cItem& item, const engine::OptionalHandle<ui::Image>& ground,
                   const engine::OptionalHandle<ui::Image>& rarity,
                   const engine::OptionalHandle<engine::Object>& pieceIcon);
/// Shows reward i in cell i and hides the cells that are left over.
void ShowRewards(const std::vector<engine::Handle<ItemDisplay>>& cells,
                 const std::vector<nDataTables::cRewardData>& rewards, const ItemDisplay::Callback& onClick);
/// A cell's callback that opens the item's bubble.
void ShowItemInfo(eItemType type);

/// How much the player holds. A tap leads to where more can be had.
class InvenItemDisplay : public ItemDisplay {
public:
    using ItemDisplay::SetAmount;

    void SetData(eItemType type, Callback onClick = {});
    void SetAmount(int amount) override;
    void OnClickBtn() override;

private:
    void OnEnable() override { SetData(ItemType == eItemType::IT_None ? MatchItemType : ItemType); }
    void OnChangeItem(eItemType type);

    eItemType MatchItemType = eItemType::IT_None;
    FIELDS(MatchItemType)
    METHODS(OnChangeItem)
};

/// A price, in the colour of shortage while the player holds less.
class CostItemDisplay : public ItemDisplay {
public:
    using ItemDisplay::SetAmount;
    void SetAmount(int amount) override;

private:
    void OnChangeItem(eItemType type);
    METHODS(OnChangeItem)
};
