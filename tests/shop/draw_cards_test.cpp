/*
 * Deals cards of one weapon piece as a draw would and checks what each shows once it is turned.
 * Deal first gives the hub the pieces and then hands the same result to a new card, along with
 * Shown, which all cards of a test are given. Turn opens a card and steps the world through its
 * reveal. The order of turning matters, as a card's figures count the pieces of the cards turned
 * before it.
 */
#include "data/enums/items.h"
#include "data/enums/shop.h"
#include "data/enums/weapons.h"
#include "data/tables/item.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "foundation/game_tools.h"
#include "game/game_manager.h"
#include "shop/draw_item_display.h"
#include "support/game_test.h"

namespace {

using enum eEffectDisplayType;

class DrawCardsTest : public GameTest {
protected:
    static constexpr eItemType Piece = eItemType::IT_WeaponPiece_SG7;

    /// A card for `amount` pieces, of which `surplus` became mileage; the rest is granted, as by a draw.
    DrawItemDisplay& Deal(int amount, int surplus = 0, eEffectDisplayType effect = EDT_A) {
        cDrawData result;
        result.ItemType = Piece;
        // Deal(2, 2) grants 0 pieces while OrigAmount stays 2, and the mileage is that of two
        // pieces.
        result.Amount = amount - surplus;
        result.OrigAmount = amount;
        result.Mileage = surplus * ItemTable().Item.Get(Piece).MileagePoint;
        result.ItemGroup = eItemGroupType::IGT_WeaponPiece;
        result.RarityType = eWeaponRarityType::WRT_A;
        result.EffectType = effect;
        // The hub has all pieces before any card is turned: after Deal(4) and Deal(7) it was given
        // 11, yet the first card turned must read 4.
        Hub().AddItem(result);

        Cards.push_back(engine::Instantiate("shop/draw_card")->Get<DrawItemDisplay>());
        // Goes through Cards when it is called, not when it is made, so it also reaches cards
        // dealt later. Cards still face down are left alone.
        const auto follow = [this] {
            for (const auto& card : Cards) {
                if (card->isOpened) card->RestartObtain();
            }
        };
        Cards.back()->SetData(eDrawSystemType::DST_Weapon_Draw, Shown, result, follow, [] {});
        // This refers to the component and not to the handle in Cards, so it stays valid when a
        // later Deal makes the vector grow.
        return *Cards.back();
    }
    void Turn(DrawItemDisplay& card, float seconds = 1.3f) {
        card.CardOpen();
        World().StepFor(seconds);
    }
    static bool Shows(DrawItemDisplay& card, std::string_view part) { return bool(card.Owner().Find(part)); }
    static std::string Label(DrawItemDisplay& card, std::string_view part) {
        return card.Owner().Find(part)->Get<ui::Text>()->GetText();
    }

    ItemAmounts Shown;
    std::vector<engine::Handle<DrawItemDisplay>> Cards;
};

TEST_F(DrawCardsTest, CardsOfOnePieceShareAGaugeThatUnlocksTheWeapon) {
    DrawItemDisplay &first = Deal(4), &second = Deal(7);
    Turn(first);
    EXPECT_EQ(Label(first, "Figures"), "4/10");
    EXPECT_TRUE(Shows(first, "Lock"));

    Turn(second);
    for (DrawItemDisplay* card : {&first, &second}) {
        EXPECT_EQ(Label(*card, "Figures"), "11/10");
        EXPECT_TRUE(Shows(*card, "Makable") && !Shows(*card, "Lock") && card->isFinished);
    }
}

TEST_F(DrawCardsTest, OnlyPiecesBeyondAllUseBecomeMileage) {
    // Five short of all the pieces that are of use: the first card's 5 fill the rest exactly, and
    // the second card's 2 are all surplus.
    Shown[Piece] = Hub().GetTotalWeaponPieceItem(Piece) - 5;
    Hub().AddItem(Piece, Shown[Piece]);
    DrawItemDisplay &exact = Deal(5), &spare = Deal(2, 2);
    Turn(exact);
    EXPECT_TRUE(Shows(exact, "Full") && !Shows(exact, "Mileage"));

    Turn(spare);
    EXPECT_TRUE(Shows(spare, "Full"));
    EXPECT_EQ(Label(spare, "Mileage"), fmt::format("+{} mileage", 2 * ItemTable().Item.Get(Piece).MileagePoint));
}

TEST_F(DrawCardsTest, TheLongRevealKeepsItsFaceDownASecondLonger) {
    DrawItemDisplay &plain = Deal(2), &rare = Deal(2, 0, EDT_S);
    // Opened without a step, so that both reveals begin at the same moment and the checks fall 0.9
    // s and 1.4 s into each.
    plain.CardOpen();
    Turn(rare, 0.9f);
    EXPECT_TRUE(Shows(plain, "Front"));
    EXPECT_FALSE(Shows(rare, "Front"));
    World().StepFor(0.5f);
    EXPECT_TRUE(Shows(rare, "Front"));
}

}  // namespace
