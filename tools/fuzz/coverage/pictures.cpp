// A picture file as the screens decode it, whether a PNG file or another kind that the image library reads, and the
// pixels as they go into the atlas. Checks that a picture that decodes has the pixels of its size, and that one that
// does not is reported as a fault of the content rather than taking the game down.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/node.h"
#include "engine/ui/paint/atlas.h"
#include "engine/ui/paint/decoding.h"
#include "fuzz_support.h"

using namespace fuzzing;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file =
        (fs::temp_directory_path() / ("fuzz-picture-" + std::to_string(getpid()) + ".png")).string();
    Log();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    try {
        const std::shared_ptr<const render::Image> image = ui::Decode(file);
        Expect(image->Pixels.size() == size_t(image->Width) * size_t(image->Height), "a picture of another size");
        ui::Atlas::Prepared(*image);
    } catch (const engine::ContentError&) {
    }
    CheckLog();
    return 0;
}
