#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace nDataTables {
struct cShop_Goods;
}

/// A cell that shows one row of goods and sells it.
class GoodsDisplay : public engine::Component {
public:
    void SetData(const nDataTables::cShop_Goods& goods,
                 std::function<void(bool, const nDataTables::cShop_Goods&)> buyCallback);
};
