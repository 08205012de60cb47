#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "foundation/clip_cache.h"

namespace audio {
class Source;
}

ENUM(UI_SOUND_KIND, OK, EXIT)
/// When a battle button plays its click.
ENUM(SOUND_BUTTON_TYPE, UP_EVENT, DOWN_EVENT, NO_SOUND)

/// The sound service of battles. It keeps no volumes: every play reads the saved settings. An empty name plays nothing.
class SoundManager : public engine::Component {
public:
    /// Made on first use and kept across scenes.
    static SoundManager& i();

    /// What the listener follows; the origin when empty.
    engine::Handle<engine::Object> Pos_Transform;

    void Audio_Listener_Init(bool Check);
    void Pos_Init(engine::Handle<engine::Object> transform) { Pos_Transform = transform; }
    void Pos_Move();

    void Sound_Play_UI_SE(UI_SOUND_KIND UI_Sound_Kind);
    void Sound_Play_UI_SE(std::string_view Sound_Name);
    /// On the caller's source, at that share of the effect volume.
    void Sound_Play_3D_SE(audio::Source& Audio_Source, std::string_view Sound_Name, float Volume_Rate = 1);

    void Sound_Play_UI_BGM(std::string_view Sound_Name);
    void Sound_Play_BGM_Stop();
    /// Applies the saved mute to the music that is playing.
    void Sound_Play_BGM_Mute();

private:
    engine::Handle<engine::Object> Audio_Listener_OJ;
    engine::Handle<audio::Source> Audio_Source_UI_SE;
    engine::Handle<audio::Source> Audio_Source_UI_BGM;
    FIELDS(Audio_Listener_OJ, Audio_Source_UI_SE, Audio_Source_UI_BGM)

    ClipCache Audio_Clip_Dic;

    static inline engine::Handle<SoundManager> Instance;
};
