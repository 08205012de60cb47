#include "shop/draw_level_panel.h"

#include "data/tables/draw.h"
#include "data/text_key.h"
#include "foundation/localize.h"
#include "foundation/localizer.h"
#include "lobby/widgets/gauges.h"

REGISTER_COMPONENT(DrawLevelPanel)

namespace {
TEXT_KEY(TopLevelText, "UI", 531);
}  // namespace

int DrawLevelPanel::SetDrawLvInfo(eDrawSystemType type, int condition) {
    const auto& levels = DrawTable().Draw_Level;
    Owner().SetActive(levels.Find(type, 2) != nullptr);

    const cDraw_Level* level = &levels.Get(type);
    for (const cDraw_Level* row : levels.All(type)) {
        if (condition >= row->LvupConditionValue) level = row;
    }
    DrawLvText->SetLocalizeParam(level->DrawLv);
    if (const cDraw_Level* next = levels.Find(type, level->DrawLv + 1)) {
        const int done = condition - level->LvupConditionValue;
        const int needed = next->LvupConditionValue - level->LvupConditionValue;
        DrawLvSlider->SetData(float(done) / float(needed), fmt::format("{}/{}", done, needed));
    } else {
        DrawLvSlider->SetData(1, Localize::Format("UI", TopLevelText));
    }
    return level->DrawLv;
}
