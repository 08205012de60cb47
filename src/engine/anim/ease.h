#pragma once

#include "engine/core/reflect.h"

namespace anim {

/// How progress is spread over time. `Step` stays at the start and jumps at the very end.
ENUM(Ease, Linear, Step, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
     OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic,
     InBounce, OutBounce, InOutBounce)

/// 0 at 0 and 1 at 1; some eases overshoot between.
float Eased(Ease ease, float progress);

}  // namespace anim
