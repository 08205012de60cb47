#include "shop/draw_item_display.h"

#include "data/tables/character.h"
#include "data/tables/item.h"
#include "data/tables/weapon.h"
#include "foundation/game_tools.h"
#include "foundation/localizer.h"
#include "foundation/sound.h"
#include "game/economy.h"
#include "game/holdings.h"
#include "game/hub_records.h"
#include "game/save/game_data.h"
#include "game/save/saturating.h"

using enum eDrawSystemType;
using enum eItemGroupType;

REGISTER_COMPONENT(DrawItemDisplay)

namespace {

constexpr float LongRevealSeconds = 1;
constexpr float HalfFlipSeconds = 0.2f;
constexpr float GaugeSeconds = 0.3f;
constexpr float MileageHeight = 33;
constexpr engine::Color CharacterGauge{68 / 255.f, 164 / 255.f, 92 / 255.f, 1};
constexpr engine::Color ItemGauge{164 / 255.f, 115 / 255.f, 28 / 255.f, 1};

}  // namespace

void DrawItemDisplay::SetData(eDrawSystemType drawType, ItemAmounts& prevInven, const cDrawData& drawData,
                              Callback onObtain, Callback onFinish) {
    TempInven = &prevInven;
    DrawData = drawData;
    OnObtainCB = std::move(onObtain);
    OnFinishCB = std::move(onFinish);

    WeaponBack->SetActive(drawType == DST_Weapon_Draw);
    CharacterBack->SetActive(drawType == DST_Character_Draw);
    ItemBack->SetActive(drawType == DST_DailyGift_Draw || drawType == DST_FreeGift_Draw);
    FoundEffBack->SetActive(drawData.isFound);
    FoundObj->SetActive(drawData.isFound);

    const std::string amount = fmt::format("x{}", drawData.OrigAmount);
    RewardItem->SetData(drawData);
    RewardItem->SetAmount(amount);
    FountText->SetText(amount);

    const cItem& item = ItemTable().Item.Get(drawData.ItemType);
    DrawBG->Color = engine::Color::Parse(item.ItemBackGroundColorCode).value_or(DrawBG->Color);
    RarityImg->Owner().SetActive(!item.RarityImg.empty());
    RarityImg->SetSprite(item.RarityImg);
    SetSliderColor();
}

void DrawItemDisplay::SetSliderColor() {
    engine::Color color = IsPiece() ? CharacterGauge : ItemGauge;
    if (DrawData.ItemGroup == IGT_WeaponPiece) color = GameTools::GetRarityGaugeColor(DrawData.RarityType);
    CountSlider->ProgBarImg().Color = CountMaxImg->Color = color;
}

void DrawItemDisplay::OnClickBtn() {
    if (!isOpenAll) CardOpen();
}

void DrawItemDisplay::CardOpen() {
    if (curSeq == eAniSeq::Idle) Run(OpenAni());
}

engine::Routine DrawItemDisplay::OpenAni() {
    curSeq = eAniSeq::Open;
    curValue = ShownCount();
    if (IsPiece()) {
        PreparePieces();
    } else {
        invenItemDisplay->Owner().SetActive(true);
        ShowCount(float(curValue));
    }

    const int effect = engine::ToInt(DrawData.EffectType) - 1;
    GradeBackEff.at(effect)->SetActive(true);
    GradeFrontEff.at(effect)->SetActive(true);
    Sound::instance().PlaySE(HasLongReveal() ? "Draw_S" : "Draw_Normal");
    if (HasLongReveal()) co_await engine::Seconds(LongRevealSeconds);

    anim::Scale(Owner(), {0, 1, 1}, HalfFlipSeconds).OnComplete([this] {
        BackObj->SetActive(false);
        FrontObj->SetActive(true);
        anim::Scale(Owner(), engine::Vec3{1}, HalfFlipSeconds);
    });
    co_await engine::Seconds(2 * HalfFlipSeconds);

    isOpened = true;
    ShownCount() = std::min(ShownCount() + DrawData.Amount, Economy().GetItemAmount(DrawData.ItemType));
    OnObtainCB();  // It starts this card's gauge, with those of the others.
}

void DrawItemDisplay::PreparePieces() {
    FindGoal();
    const int surplus = std::max(0, SaturatingAdd(curValue, DrawData.OrigAmount) - maxValue);
    MileageText->SetLocalizeParam(SaturatingMultiply(surplus, ItemTable().Item.Get(DrawData.ItemType).MileagePoint));
    if (surplus > 0) return ShowFull();
    CountSlider->Owner().SetActive(true);
    ShowCount(float(curValue));
}

void DrawItemDisplay::FindGoal() {
    const auto take = [this](const auto& attr, const auto* owned) {
        bHave = owned != nullptr;
        totalValue = owned ? owned->GradeUpItemValue : attr.NeedPieceItemTypeValue;
    };
    const eItemType piece = DrawData.ItemType;
    if (DrawData.ItemGroup == IGT_WeaponPiece) {
        const auto& attr = WeaponTable().Weapon_Attribute.GetBy(&cWeapon_Attribute::PieceItemType, piece);
        take(attr, OwnedWeapon(attr.WeaponType));
        maxValue = Economy().GetTotalWeaponPieceItem(piece);
    } else {
        const auto& attr = CharacterTable().Character_Attribute.GetBy(&cCharacter_Attribute::PieceItemType, piece);
        take(attr, OwnedCharacter(attr.CharacterType));
        maxValue = Economy().GetTotalCharacterPieceItem(piece);
    }
}

void DrawItemDisplay::ShowCount(float count) {
    curValue = int(count);
    if (!IsPiece()) return invenItemDisplay->SetData(DrawData.ItemType, curValue);

    CountSlider->SetData(count / float(std::max(1, totalValue)), fmt::format("{}/{}", curValue, totalValue));
    const bool reached = curValue >= totalValue;
    GradeUpObj->SetActive(bHave && reached);
    MakableObj->SetActive(!bHave && reached);
    LockObj->SetActive(!bHave && !reached);
}

void DrawItemDisplay::ShowFull() {
    displaySeq = eAniSeq::Max;
    LockObj->SetActive(false);
    GradeUpObj->SetActive(false);
    CountSlider->Owner().SetActive(false);
    CountMaxImg->Owner().SetActive(true);
}

void DrawItemDisplay::RestartObtain() {
    curSeq = displaySeq;
    Restart(IEObtainAni, ObtainAni());
}

engine::Routine DrawItemDisplay::ObtainAni() {
    isFinished = false;
    ObtainTween.Kill();
    if (curSeq == eAniSeq::Progress) {
        ObtainTween = anim::Value(this, float(curValue), float(ShownCount()), GaugeSeconds,
                                  std::bind_front(&DrawItemDisplay::ShowCount, this))
                          .Eased(anim::Ease::Linear);
        co_await ObtainTween.Ended();
        if (IsPiece() && curValue >= maxValue) curSeq = eAniSeq::Max;
    }
    if (curSeq == eAniSeq::Max) {
        ShowFull();
        if (DrawData.Mileage > 0) {
            MileageText->Owner().SetActive(true);
            anim::MoveY(MileageText->Owner(), MileageHeight, GaugeSeconds);
        }
        co_await engine::Seconds(GaugeSeconds);
    }
    curSeq = eAniSeq::Finish;
    co_await engine::NextFrame();
    isFinished = true;
    OnFinishCB();
}
