#pragma once

#include "foundation/date_time.h"
#include "foundation/game_tools.h"
#include "shop/goods_display.h"

namespace nDataTables {
struct cPackage_Attribute;
}

/// The large cell of a package, with its pictures and the time until it comes round again.
class PackageDisplay : public GoodsDisplay {
public:
    /// Makes and fills the cell that the package's row names.
    static engine::Handle<PackageDisplay> Create(engine::Object& parent, const nDataTables::cPackage_Attribute& attr);

    virtual void SetData(const nDataTables::cShop_Goods& goods, const nDataTables::cPackage_Attribute& attr);
    void OnClickBtn() override;

protected:
    void Refill() { SetData(*GoodsData, *PackageAttr); }
    void FixedUpdate() override;

    const nDataTables::cPackage_Attribute* PackageAttr = nullptr;

private:
    engine::Handle<ui::Image> BGImg, PackageImg1, PackageImg2;
    engine::Handle<engine::Object> PackageImg2Obj, RemainTimeObj;
    engine::Handle<Localizer> RemainTimeText, BuyLimitText;
    FIELDS(BGImg, PackageImg1, PackageImg2Obj, PackageImg2, RemainTimeObj, RemainTimeText, BuyLimitText)

    DateTime FakeResetTime{};
};
