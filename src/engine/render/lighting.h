#pragma once

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace render {

/// The sky, sun and air of a place. The defaults are a neutral studio.
struct Lighting {
    /// Of length 1.
    engine::Vec3 ToSun() const { return engine::FromEuler(-SunHeight, SunBearing, 0) * engine::AxisForward; }

    float SunBearing = 215;  ///< Degrees from +z toward +x.
    float SunHeight = 42;    ///< Degrees above the horizon.
    engine::Color Sun{1, 0.94f, 0.84f};
    float SunPower = 0.85f;
    engine::Color SkyLight{0.62f, 0.66f, 0.76f};     ///< Falls on what faces up.
    engine::Color GroundLight{0.38f, 0.35f, 0.34f};  ///< Falls on what faces down.
    engine::Color Rim{0.62f, 0.72f, 0.9f};           ///< Outlines figures.
    engine::Color Fill{0.2f, 0.2f, 0.2f};  ///< Falls on figures from the camera, so that none is lost in the dark.
    float LampPower = 1;
    engine::Color Windows{0, 0, 0};  ///< The light of far windows.

    engine::Color Zenith{0.07f, 0.08f, 0.1f};
    engine::Color Horizon{0.2f, 0.22f, 0.26f};  ///< Also the fog's colour.
    engine::Color SunGlow{0, 0, 0};             ///< Added to sky and fog round the sun.
    engine::Color Clouds{0, 0, 0, 0};
    float Stars = 0;
    float FogDistance = 1e9f;  ///< At which fog hides half.

    FIELDS(SunBearing, SunHeight, Sun, SunPower, SkyLight, GroundLight, Rim, Fill, LampPower, Windows, Zenith, Horizon,
           SunGlow, Clouds, Stars, FogDistance)
};

}  // namespace render
