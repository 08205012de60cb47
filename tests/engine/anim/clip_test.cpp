#include <gtest/gtest.h>

#include <cstring>

#include "engine/anim/clip.h"

namespace {

using anim::Curve;
using engine::Vec4;

template <class T>
bool Alike(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A track whose keys never change skips its sampling; what it gives must still be what sampling would give, to the
// sign of a zero, or a pose would drift from before.
TEST(ClipTest, ATrackThatHoldsStillGivesExactlyWhatItsKeysGive) {
    const Vec4 pose(12, -6, 9, 0), negativeZero(-0.f, 30, 0, 0);
    const std::vector<std::vector<Curve::Key>> cases = {
        {{0, pose}},
        {{-1, pose}, {0, pose}, {0.4f, pose, anim::Ease::OutBack}, {1, pose}},
        {{0, negativeZero}, {1, negativeZero}},
        {{0, pose}, {0.5f, pose + Vec4(0, 0, 1e-3f, 0)}, {1, pose}},
    };
    for (const std::vector<Curve::Key>& keys : cases) {
        const Curve curve(keys, Curve::Ends::Resting);
        const anim::Track track(0, curve, {});
        for (const float time : {-2.f, -0.5f, 0.f, 0.2f, 0.4f, 0.7f, 1.f, 3.f}) {
            const Vec4 sampled = curve.Sample(time);
            EXPECT_TRUE(Alike(track.Sample(time), sampled)) << "at " << time;
            EXPECT_TRUE(Alike(track.Turn(time), engine::FromEuler(engine::Vec3(sampled)))) << "at " << time;
        }
    }
}

}  // namespace
