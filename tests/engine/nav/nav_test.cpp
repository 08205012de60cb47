/*
 * Walks agents over a small yard built from a recipe and checks where they end up, then bakes a
 * walk mesh through the cache folder and checks when the kept copy is used. The walking tests set
 * a destination, step the world by hand and measure positions, so they rest on the speed of 3 and
 * on the yard's sizes. The cache test needs no world: it spoils the payload of the one entry and
 * tells by the file's inode whether the mesh was baked again.
 */
#include <DetourNavMesh.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstring>
#include <fstream>

#include "engine/core/bake_cache.h"
#include "engine/nav/agent.h"
#include "engine/nav/surface.h"
#include "engine/nav/walk_mesh.h"
#include "support/bake_entries.h"
#include "support/world_test.h"

namespace {

using engine::Vec3;
using namespace nav;

class Navigation : public WorldTest {
protected:
    // Built in the constructor, so the surface is there before a test makes its first agent.
    Navigation() { Yard = Make(YardRecipe); }

    static engine::Handle<NavAgent> AgentAt(Vec3 position) {
        const auto object = Make("NavAgent: {Speed: 3}");
        object->SetPosition(position);
        return object->Get<NavAgent>();
    }

    /// Walks for that long, and answers how near the agent came to a point.
    float ClosestPass(const NavAgent& agent, Vec3 point, float seconds) {
        // More than any distance within the yard, which is 40 by 40, so the first frame replaces
        // it.
        float closest = 1000;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            World.Step();
            closest = std::min(closest, glm::distance(agent.Owner().Position(), point));
        }
        return closest;
    }

    // The ground's top lies at height 0: its centre is at -0.5 and it is 1 thick. The wall covers
    // x from -3 to 3, across the straight way from z -5 to 5. The platform begins at x 9 and z 9,
    // with its top at 1.
    static constexpr const char* YardRecipe = R"(
NavSurface: {}
children:
  - {BoxCollider: {Size: [40, 1, 40], Center: [0, -0.5, 0], Static: true}}
  - {name: Wall, BoxCollider: {Size: [6, 2, 1], Center: [0, 1, 0], Static: true}}
  - {name: Platform, BoxCollider: {Size: [6, 1, 6], Center: [12, 0.5, 12], Static: true}})";

    engine::Handle<engine::Object> Yard;
};

TEST_F(Navigation, AnAgentSnapsToTheGroundWalksRoundAWallAndPausesOnTheWay) {
    const auto agent = AgentAt({0, 0.8f, -5});
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    // No step has run yet, so the drop from 0.8 to the ground must be done by the time
    // SetDestination returns.
    EXPECT_NEAR(agent->Owner().Position().y, 0, 0.01f);
    World.StepFor(1);
    EXPECT_NEAR(glm::length(agent->Velocity()), 3, 0.5f);
    EXPECT_LT(engine::AngleBetween(agent->Owner().Forward(), agent->Velocity()), 20);

    agent->IsStopped = true;
    const Vec3 paused = agent->Owner().Position();
    World.StepFor(1);
    EXPECT_EQ(agent->Owner().Position(), paused);

    agent->IsStopped = false;
    // The wall reaches 3 to either side of the origin, so going round its end keeps the agent more
    // than 2 away. This call also does the walking that the next check relies on.
    EXPECT_GT(ClosestPass(*agent, {}, 6), 2);
    EXPECT_LT(glm::distance(agent->Owner().Position(), Vec3(0, 0, 5)), 0.2f);
}

TEST_F(Navigation, ATargetOutOfReachIsApproachedAsNearAsCanBe) {
    const auto agent = AgentAt({12, 0, -5});
    ASSERT_TRUE(agent->SetDestination({12, 1, 10}));
    World.StepFor(8);
    // The goal is on top of the platform, whose near side is at z 12 - 3 = 9, so the agent ends
    // about half a unit short of that side. The 13.5 units take 4.5 seconds at speed 3, well
    // within the 8.
    EXPECT_LT(glm::distance(agent->Owner().Position(), Vec3(12, 0, 8.5f)), 0.5f);
}

TEST_F(Navigation, AgentsGoRoundAnObstacleAndNeverPushIt) {
    const auto post = Make("{position: [-10, 0, 0], NavObstacle: {Radius: 0.5}}");
    const auto agent = AgentAt({-10, 0, -5});
    agent->SetDestination({-10, 0, 5});
    EXPECT_GT(ClosestPass(*agent, post->Position(), 7), 0.75f);
    EXPECT_GT(agent->Owner().Position().z, 4.7f);
    EXPECT_EQ(post->Position(), Vec3(-10, 0, 0));
}

TEST_F(Navigation, AnAgentOffTheMeshRefusesUntilItIsPutBackOrANewSceneComes) {
    const auto agent = AgentAt({0, 100, 0});
    EXPECT_FALSE(agent->SetDestination({}));
    // The ground ends at x 20, so 100 is far off the mesh. The next point is 1 above the ground
    // and is accepted.
    EXPECT_FALSE(agent->Warp({100, 0, 0}));
    EXPECT_TRUE(agent->Warp({-5, 1, -5}));
    EXPECT_TRUE(agent->SetDestination({-5, 0, 5}));

    engine::Destroy(Yard);
    World.Step();
    // This refused call must not wipe out the goal accepted earlier: once a new yard is made, the
    // agent walks on to z 5 without being told again.
    EXPECT_FALSE(agent->SetDestination({}));
    Make(YardRecipe);
    World.StepFor(5);
    EXPECT_GT(agent->Owner().Position().z, 4.7f);
}

// Found by fuzz-bake-entries: Detour took a kept walk mesh by the counts in its header, and read past the end of it.
// The payload that it found, a header whose counts the bytes do not hold, in hexadecimal.
constexpr std::string_view UnheldTile =
    "56414e4407000000000000000f0000000000000000000000000f0000604000006dfc0000ff0700000000000000000000000f"
    "0000604000006dfc0000000000000000000f0000604000006dfc000000000000000000000000000000006dfc000000000000";

std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (size_t at = 0; at < hex.size(); at += 2) bytes += char(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    return bytes;
}

/// Found by fuzz-bake-entries too: a whole tile whose polygons have lost their detail triangles, among which Detour
/// looks for the nearest point of a polygon, and finds none.
std::string WithoutTriangles(std::string tile) {
    // Copied out, since the string's bytes need not be aligned for the header's fields.
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof header);
    // Rounds up to a multiple of 4, as Detour pads the parts of a tile: 13 becomes 16, and 12
    // stays 12.
    const auto align = [](size_t size) { return (size + 3) & ~size_t(3); };
    // The detail meshes come after the header, the vertices of three floats (12 bytes) each, the
    // polygons and the links.
    size_t at = align(sizeof header) + align(12 * size_t(header.vertCount)) +
                align(sizeof(dtPoly) * size_t(header.polyCount)) + align(sizeof(dtLink) * size_t(header.maxLinkCount));
    for (int detail = 0; detail < header.detailMeshCount; ++detail, at += sizeof(dtPolyDetail)) {
        tile[at + offsetof(dtPolyDetail, triCount)] = 0;
    }
    return tile;
}

TEST(KeptWalkMesh, IsTakenWhenWholeAndMadeAnewWhenItsTileDoesNotHold) {
    const TempFolder scratch;
    engine::bakes::SetFolder(scratch.Path);
    constexpr Vec3 floor[] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    const BakeSettings settings{{-11, -1, -11}, {11, 3, 11}, 0.4f, 1.8f, 0.4f};
    const auto found = [&] {
        const std::unique_ptr<WalkMesh> mesh = WalkMesh::Bake(floor, settings);
        return mesh && mesh->Nearest({1, 0, 1}).has_value();
    };
    const auto entry = [&] { return bake_entries::Entries(scratch.Path, "walk").at(0); };
    // A file keeps its inode while it stays in place, so a changed number means that a new file
    // took the entry's name.
    const auto entryNumber = [&] {
        struct stat status {};
        stat(entry().c_str(), &status);
        return status.st_ino;
    };
    ASSERT_TRUE(found());
    const ino_t made = entryNumber();
    EXPECT_TRUE(found());
    EXPECT_EQ(entryNumber(), made);  // Read back, not made again.
    std::ifstream file(entry(), std::ios::binary);
    // Cuts off the cache's own header, so that the string starts with Detour's, where
    // WithoutTriangles reads it.
    const std::string tile = std::string(std::istreambuf_iterator<char>(file), {}).substr(bake_entries::HeaderBytes);

    for (const std::string& payload : {FromHex(UnheldTile), WithoutTriangles(tile)}) {
        const ino_t before = entryNumber();
        bake_entries::ReplacePayload(entry(), payload);
        EXPECT_TRUE(found());
        EXPECT_NE(entryNumber(), before);  // Made again.
    }
    // Taken back while `scratch` still exists, so that later tests do not bake into this test's
    // folder.
    engine::bakes::SetFolder({});
}

}  // namespace
