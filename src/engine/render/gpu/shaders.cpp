/*
 * Builds the GLSL text of the GPU programs, as pairs of a vertex and a fragment source. Limits and
 * switches are printed into the text as constants, so that C++ and shaders agree on array sizes.
 * Scenery, meshes, sky and sprites share Common for camera, fog and lights, and output colours go
 * through Finished, from FinishingShader(). The texts here have no #version line, so whatever
 * compiles them must put one in front.
 */
#include "engine/render/gpu/shaders.h"

#include <fmt/format.h>

#include "engine/render/bake/lightmap.h"
#include "engine/render/finishing.h"
#include "engine/render/model.h"

namespace render::shaders {

namespace {

// In GLSL ES an int is highp by default in vertex shaders but mediump in fragment shaders, and a
// uniform used in both must match, hence the highp on uLightCount. Fog lets half through at a
// depth of 1 and a ninth at 4. The 0.001 keeps a light lying on the surface from dividing by zero.
// A light of range 6 at a distance of 3 has a falloff of 0.5, squared to a quarter.
const std::string Common =
    fmt::format("const int MaxLights = {}, MaxBones = {};\nconst float LightmapRange = {:.1f};\n", MaxLights, MaxBones,
                BakedLight::LightmapRange) +
    R"(
uniform mat4 uWorldToClip;
uniform vec3 uEye, uToSun, uSun, uZenith, uHorizon, uSunGlow;
uniform float uFogDensity;
uniform highp int uLightCount;
uniform vec4 uLightPlaces[MaxLights];  // With the range in w.
uniform vec4 uLightColors[MaxLights];

vec3 Haze(vec3 direction) {
    float nearSun = max(dot(direction, uToSun), 0.0);
    nearSun *= nearSun;
    return uHorizon + uSunGlow * nearSun * nearSun;
}

vec3 SkyColor(vec3 direction) {
    float low = 1.0 - clamp(direction.y * 1.5, 0.0, 1.0);
    return mix(uZenith, Haze(direction), low * low);
}

// The share of a thing that the fog lets through. The first few metres stay clear.
float Clearness(float range) {
    float depth = range * uFogDensity;
    return 1.0 / (1.0 + depth * sqrt(depth));
}

vec3 PointLights(vec3 position, vec3 normal) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 offset = uLightPlaces[i].xyz - position;
        float range = length(offset) + 0.001;
        float falloff = max(1.0 - range / uLightPlaces[i].w, 0.0);
        sum += uLightColors[i].rgb * falloff * falloff * max(dot(normal, offset) / range * 0.75 + 0.25, 0.0);
    }
    return sum;
}
)";

// Location 4 is taken differently by the two users, for lightmap coordinates in Scenery() and for
// skinning in Mesh(), so an attribute added here must move both.
const std::string ModelAttributes = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;    // With the glow in w.
layout(location = 3) in vec4 aSurface;  // u, v, layer, gloss.
)";

// Needs no vertex buffer: vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), one triangle
// that covers the whole screen. Depth equals w, which puts it on the far plane, behind whatever
// has been drawn.
const std::string ScreenTriangle = R"(
out vec2 vScreen;
void main() {
    vScreen = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(vScreen, 1.0, 1.0);
}
)";

}  // namespace

Sources Scenery(int features) {
    // As constants rather than uniforms, these let the GLSL compiler drop the branches not taken.
    // Features of 5 print true, false, true, false.
    const std::string variant =
        fmt::format("const bool LitByLights = {}, Mirrors = {}, FacesSun = {}, Small = {};\n",
                    (features & LitByLights) != 0, (features & Mirrors) != 0, (features & FacesSun) != 0,
                    (features & Small) != 0);
    // The shadow position is never divided by w, so uWorldToShadow must be a parallel projection.
    // Lift and bias keep a surface from shadowing itself. A detail texel of 0.5 leaves the paint
    // as it is, because of the doubling. Light of 1 stays 1, while 2 becomes 1.625. Haze and
    // clearness come from the vertices if Small and from the pixel if not; those two conditions
    // must stay opposites, or both would be read unset.
    return {variant + Common + ModelAttributes + R"(
layout(location = 4) in vec2 aLightmapUv;
layout(location = 5) in vec3 aLight;
uniform mat4 uWorldToShadow;
uniform vec3 uUnchartedLight;  // What the lightmap holds where it has no patch.
out vec3 vPosition, vNormal, vLight, vShadow;
out vec4 vColor, vSurface;
out vec2 vLightmapUv;
out vec4 vHaze;  // For small facets: the fog's colour, and the share of the facet that it lets through.
void main() {
    const float ShadowLift = 0.09, ShadowBias = 0.0004;
    vPosition = aPosition;
    vNormal = aNormal;
    vColor = aColor;
    vSurface = aSurface;
    vLightmapUv = aLightmapUv;
    vLight = aLight * LightmapRange;
    if (Small) {
        vLight *= uUnchartedLight;
        vec3 sight = aPosition - uEye;
        float range = length(sight);
        vHaze = vec4(Haze(sight / range), Clearness(range));
    }
    vShadow = (uWorldToShadow * vec4(aPosition + aNormal * ShadowLift, 1.0)).xyz * 0.5 + vec3(0.5, 0.5, 0.5 - ShadowBias);
    gl_Position = uWorldToClip * vec4(aPosition, 1.0);
}
)",
            variant + Common + FinishingShader() + R"(
uniform sampler2DArray uSurfaces;
uniform sampler2D uLightmap;
uniform sampler2DShadow uShadowMap;
uniform vec3 uWindows;
in vec3 vPosition, vNormal, vLight, vShadow;
in vec4 vColor, vSurface;
in vec2 vLightmapUv;
in vec4 vHaze;
out vec4 oColor;
void main() {
    const float Sharpening = -1.0;  // Floors are seen at a slant, and would blur.
    vec4 detail = texture(uSurfaces, vSurface.xyz, Sharpening);
    vec3 paint = vColor.rgb * detail.rgb * 2.0;
    vec3 light = Small ? vLight : texture(uLightmap, vLightmapUv).rgb * vLight;
    if (FacesSun) light += uSun * texture(uShadowMap, vShadow) * sqrt(max(dot(vNormal, uToSun), 0.0));
    if (LitByLights) light += PointLights(vPosition, vNormal);
    light *= 1.3 / (1.0 + 0.3 * light);  // Strong light levels off, so that pale walls keep their detail.

    vec3 color = paint * light;
    vec3 haze;
    float clearness;
    if (Small) {
        haze = vHaze.rgb;
        clearness = vHaze.a;
    }
    if (Mirrors || !Small) {
        vec3 sight = vPosition - uEye;
        float range = length(sight);
        sight /= range;
        if (Mirrors) {
            float glancing = 1.0 - abs(dot(sight, vNormal));
            float mirrored = vSurface.w * (0.2 + 0.8 * glancing * glancing) * detail.g * 1.6;
            color = mix(color, SkyColor(reflect(sight, vNormal)), mirrored);
        }
        if (!Small) {
            haze = Haze(sight);
            clearness = Clearness(range);
        }
    }
    color = mix(mix(haze, color, clearness), paint, vColor.a * sqrt(clearness));
    oColor = vec4(Finished(color + uWindows * detail.a * sqrt(clearness)), 1.0);
}
)"};
}

// Only depth matters here, so the fragment shader writes nothing. Scenery() looks shadows up
// through a uniform of the same name, and both need the same matrix.
Sources ShadowCaster() {
    return {R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uWorldToShadow;
void main() { gl_Position = uWorldToShadow * vec4(aPosition, 1.0); }
)",
            "void main() {}"};
}

// Meshes are small and finely divided, so they are lit at their vertices.
Sources Mesh() {
    // A skin of (2, 5, 0.25) takes three quarters of bone 2 and a quarter of bone 5. Light is
    // divided by one number for all channels, which keeps its hue: a strongest channel of 2 is
    // divided by 1.55. With a glow of 1 the light is replaced by 1 and fog, rim and shine vanish.
    // Fog counts only 0.4 of the distance, so figures stand out from scenery.
    return {Common + ModelAttributes + R"(
layout(location = 4) in vec3 aSkin;  // Two bones, and the share of the second.
uniform mat4 uBones[MaxBones];
uniform vec3 uSkyLight, uGroundLight, uRim, uFill;
uniform vec4 uTint;
out vec3 vSurface, vLit, vAdded;
void main() {
    mat4 pose = uBones[int(aSkin.x)] * (1.0 - aSkin.z) + uBones[int(aSkin.y)] * aSkin.z;
    vec3 position = (pose * vec4(aPosition, 1.0)).xyz;
    vec3 normal = normalize(mat3(pose) * aNormal);
    float range = distance(position, uEye);
    vec3 sight = (position - uEye) / range;
    float facing = clamp(-dot(normal, sight), 0.0, 1.0);

    vec3 lamps = PointLights(position, normal);
    vec3 light = mix(uGroundLight, uSkyLight, normal.y * 0.5 + 0.5) + uSun * max(dot(normal, uToSun), 0.0) * 0.8 +
                 uFill * facing + lamps;
    // Sun, fill and lamps together would bleach a figure, so light above 1 counts for less.
    light /= 1.0 + 0.55 * max(max(light.r, max(light.g, light.b)) - 1.0, 0.0);
    vec3 rim = uRim * (0.35 + aColor.rgb) * pow(1.0 - facing, 3.0) * (0.45 + 0.25 * normal.y);
    vec3 shine = aSurface.w * (uSun * pow(max(dot(normal, normalize(uToSun - sight)), 0.0), 32.0) * 0.4 +
                               uSkyLight * smoothstep(-0.1, 0.8, reflect(sight, normal).y) * 0.13 + lamps * 0.1);

    float glow = aColor.a, clearness = mix(Clearness(range * 0.4), 1.0, glow);
    vSurface = aSurface.xyz;
    vLit = aColor.rgb * uTint.rgb * mix(light, vec3(1.0), glow) * clearness * 2.0;
    vAdded = mix(Haze(sight), (rim + shine) * (1.0 - glow), clearness);
    gl_Position = uWorldToClip * vec4(position, 1.0);
}
)",
            FinishingShader() + R"(
uniform sampler2DArray uSurfaces;
uniform vec4 uTint;
in vec3 vSurface, vLit, vAdded;
out vec4 oColor;
void main() { oColor = vec4(Finished(texture(uSurfaces, vSurface).rgb * vLit + vAdded), uTint.a); }
)"};
}

Sources Sky() {
    // The view ray comes from a point near the far plane, carried back to the world. Rays below
    // the horizon are raised to it, so the haze goes on downward. About one star cell in 40 is
    // lit. The 0.22 keeps the cloud coordinates finite at the horizon, where the cover fades to
    // nothing anyway.
    return {ScreenTriangle, Common + FinishingShader() + R"(
uniform mat4 uClipToWorld;
uniform sampler2DArray uSurfaces;
uniform float uCloudLayer, uStars;
uniform vec4 uClouds;
in vec2 vScreen;
out vec4 oColor;

float Stars(vec3 direction) {
    vec3 cell = direction * 130.0;
    float luck = fract(sin(dot(floor(cell), vec3(12.99, 78.23, 37.72))) * 43758.5);
    return step(0.975, luck) * smoothstep(0.26, 0.05, length(fract(cell) - 0.5)) * min(direction.y * 5.0, 1.0);
}

void main() {
    const float DiscEdge = 0.9996, DiscCore = 0.9998;
    vec4 far = uClipToWorld * vec4(vScreen, 0.99, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uEye);
    direction.y = max(direction.y, 0.0);
    float nearSun = max(dot(direction, uToSun), 0.0);
    vec3 color = SkyColor(direction) + uStars * Stars(direction) + uSunGlow * pow(nearSun, 90.0) +
                 (uSun + 0.3) * smoothstep(DiscEdge, DiscCore, nearSun);

    vec2 overhead = direction.xz / (direction.y + 0.22) * 0.17;
    float cloud = texture(uSurfaces, vec3(overhead, uCloudLayer)).r * 2.0 - 1.0;
    vec3 lining = uSunGlow * (0.25 + nearSun * nearSun * 1.3) * (1.0 - cloud);
    float cover = smoothstep(0.0, 0.55, cloud) * uClouds.a * min(direction.y * 7.0, 1.0);
    oColor = vec4(Finished(mix(color, uClouds.rgb + lining, cover)), 1.0);
}
)"};
}

Sources Sprite() {
    // The colour is already multiplied by the sprite's alpha, which suits blending that adds it
    // whole and dims what is behind by 1 - alpha. A fully additive sprite writes alpha 0 and so
    // only adds light; in fog it fades to black, where a covering one fades to the haze.
    return {Common + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aPicture;  // u, v, layer, how additive it is.
layout(location = 2) in vec4 aColor;
out vec4 vPicture, vColor;
void main() {
    vec3 sight = aPosition - uEye;
    vPicture = aPicture;
    vColor = vec4(mix(Haze(normalize(sight)) * (1.0 - aPicture.w), aColor.rgb, Clearness(length(sight) * 0.6)), aColor.a);
    gl_Position = uWorldToClip * vec4(aPosition, 1.0);
}
)",
            FinishingShader() + R"(
uniform sampler2DArray uPictures;
in vec4 vPicture, vColor;
out vec4 oColor;
void main() {
    vec4 picture = texture(uPictures, vPicture.xyz);
    oColor = vec4(Finished(picture.rgb * vColor.rgb), picture.a * (1.0 - vPicture.w)) * vColor.a;
}
)"};
}

Sources Finish(bool softenEdges) {
    // The diagonal differences give a vector at right angles to the change in brightness: if it
    // changes only upward, rising and falling are equal and the vector is horizontal. Its length
    // stays below LongestBlur texels, and it shrinks to zero where the steepness is under 0.04, as
    // flat areas have no edge to follow.
    return {ScreenTriangle, fmt::format("const bool SoftenEdges = {};", softenEdges) + FinishingShader() + R"(
uniform sampler2D uPicture;
uniform vec2 uTexel;
in vec2 vScreen;
out vec4 oColor;

float Brightness(vec3 color) { return dot(color, vec3(0.3, 0.59, 0.11)); }
vec3 At(vec2 texels) { return texture(uPicture, vScreen * 0.5 + 0.5 + texels * uTexel).rgb; }

// Blurs along an edge, never across it, and the further the flatter its steps are.
vec3 Softened() {
    const float Flat = 0.02, LongestBlur = 1.2;
    float rising = Brightness(At(vec2(0.5, 0.5)) - At(vec2(-0.5, -0.5)));
    float falling = Brightness(At(vec2(-0.5, 0.5)) - At(vec2(0.5, -0.5)));
    vec2 along = vec2(rising + falling, falling - rising);
    float steepness = length(along);
    along *= min(0.25 / (min(abs(along.x), abs(along.y)) + Flat), LongestBlur / (steepness + Flat));
    along *= smoothstep(Flat * 2.0, Flat * 8.0, steepness);
    return (At(along) + At(-along)) * 0.5;
}

void main() { oColor = vec4(Finished(SoftenEdges ? Softened() : At(vec2(0.0))), 1.0); }
)"};
}

}  // namespace render::shaders
