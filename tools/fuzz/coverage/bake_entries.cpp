// The bake cache's entries as the engine reads them back at a second start. Each entry is first made by the engine
// itself, so that it lies under the name that the engine looks for; then its bytes are replaced, and the engine reads
// it again through the same call. The first byte chooses what the rest is: a whole entry file as it stands, or the
// payload of a kept picture or of a walk mesh, given a sound checksum, as a file that was made on purpose would be.
// Checks that whatever an entry holds, the engine gives what it would make itself, or reads something that it can use.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/bake_cache.h"
#include "engine/nav/walk_mesh.h"
#include "engine/render/image.h"
#include "engine/ui/paint/atlas.h"
#include "engine/ui/paint/pictures.h"
#include "fuzz_support.h"
#include "support/bake_entries.h"

using namespace fuzzing;
namespace fs = std::filesystem;
namespace bakes = engine::bakes;

namespace {

const fs::path& Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("fuzz-bakes-" + std::to_string(getpid()));
    return folder;
}

/// An entry that the engine made, found by its kind.
struct Entry {
    fs::path File;
};

Entry Made(std::string_view kind, const std::function<void()>& make) {
    make();
    const std::vector<fs::path> made = bake_entries::Entries(Folder(), kind);
    if (made.empty()) Broken("the engine kept no entry of that kind");
    return {made.front()};
}

void Replace(const Entry& entry, std::string_view bytes) {
    std::ofstream(entry.File, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// ---- A kept picture, as the pictures of the screens keep theirs

const render::Image Made4x3 = [] {
    render::Image image(4, 3);
    for (auto& pixel : image.Pixels) pixel = {10, 20, 30, 255};
    return image;
}();

/// As a screen asks for a PNG file's picture at the size that it is drawn.
render::Image KeptPicture() {
    return ui::KeptPicture("textures/fuzzed.png", "a picture's digest", {4, 3},
                           [] { return std::make_shared<const render::Image>(Made4x3); });
}

void TakePicture() {
    // The picture goes into the atlas as it stands, as the pictures read ahead go.
    const render::Image prepared = ui::Atlas::Prepared(KeptPicture());
    Expect(prepared.Pixels.size() == size_t(prepared.Width) * size_t(prepared.Height), "a picture of another size");
}

// ---- A walk mesh, as a scene bakes its ground

/// A floor of 20 by 20 metres, in two triangles.
constexpr engine::Vec3 Floor[] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
const nav::BakeSettings FloorSettings{{-11, -1, -11}, {11, 3, 11}, 0.4f, 1.8f, 0.4f};

void TakeWalkMesh() {
    const std::unique_ptr<nav::WalkMesh> mesh = nav::WalkMesh::Bake(Floor, FloorSettings);
    if (!mesh) return;
    if (const std::optional<nav::MeshPoint> point = mesh->Nearest({1, 0, 1})) {
        mesh->NearestReachable(point->Polygon, {5, 0, 5});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        bakes::SetFolder(Folder());
        return true;
    }();
    static const Entry picture = Made("picture", TakePicture);
    static const Entry walk = Made("walk", TakeWalkMesh);
    (void)ready;
    Log();
    if (size == 0) return 0;
    const std::string_view rest = Text(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: Replace(picture, rest), TakePicture(); break;
        case 1: bake_entries::ReplacePayload(picture.File, rest), TakePicture(); break;
        case 2: bake_entries::ReplacePayload(walk.File, rest), TakeWalkMesh(); break;
    }
    CheckLog();
    return 0;
}
