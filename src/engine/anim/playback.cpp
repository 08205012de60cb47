#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/timeline.h"
