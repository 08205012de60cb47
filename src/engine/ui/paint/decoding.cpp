#include "engine/ui/paint/decoding.h"

#include <SDL_image.h>

#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/bake_cache.h"
#include "engine/core/node.h"

namespace ui {
namespace {

/// Enough to decode a screen's pictures in a fraction of the time, while leaving cores to the game.
constexpr unsigned MostDecoders = 4;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

std::shared_ptr<const render::Image> Decode(const std::string& file) {
    const Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) throw engine::ContentError(fmt::format("{}: {}", file, IMG_GetError()));
    const Surface source(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!source) throw engine::ContentError(fmt::format("{}: {}", file, SDL_GetError()));
    // Some formats that the library reads may name a size of nothing, which no picture of the screens can be.
    if (source->w < 1 || source->h < 1) throw engine::ContentError(fmt::format("{}: a picture of no pixels", file));
    auto image = std::make_shared<render::Image>(source->w, source->h);
    for (int row = 0; row < source->h; ++row) {
        const auto* from = static_cast<const char*>(source->pixels) + ptrdiff_t(row) * source->pitch;
        std::memcpy(&image->At(0, row), from, size_t(source->w) * sizeof(render::Image::Pixel));
    }
    return image;
}

namespace {

class Decoders {
public:
    static Decoders& Get() {
        static Decoders decoders;
        return decoders;
    }

    void Add(std::function<void()> job) {
        {
            const std::scoped_lock lock(Lock);
            Jobs.push_back(std::move(job));
        }
        Waiting.notify_one();
    }

    ~Decoders() {
        {
            const std::scoped_lock lock(Lock);
            Stopping = true;
        }
        Waiting.notify_all();
        Workers.clear();
    }

private:
    Decoders() {
        IMG_Init(IMG_INIT_PNG);  // Here, on the game thread: the library notes what it has begun without a lock.
        // The hashing library, which jobs use, is set up before the decoders, so that at the program's end it is
        // torn down only after they have stopped.
        engine::bakes::Key().Digest();
        const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, MostDecoders);
        for (unsigned i = 0; i < count; ++i) {
            Workers.emplace_back([this] {
                Work();
                // What the library keeps for this thread, such as the text of its last error, goes with it.
                SDL_TLSCleanup();
            });
        }
    }

    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(Lock);
                Waiting.wait(lock, [&] { return Stopping || !Jobs.empty(); });
                if (Stopping) return;
                job = std::move(Jobs.front());
                Jobs.pop_front();
            }
            job();
        }
    }

    std::mutex Lock;
    std::condition_variable Waiting;
    std::deque<std::function<void()>> Jobs;
    bool Stopping = false;
    std::vector<std::jthread> Workers;  ///< Last, so that they stop before the rest goes.
};

}  // namespace

Decoding DecodeApart(const std::string& file) {
    auto job =
        std::make_shared<std::packaged_task<std::shared_ptr<const render::Image>()>>([file] { return Decode(file); });
    Decoding result = job->get_future().share();
    RunApart([job] { (*job)(); });
    return result;
}

void RunApart(std::function<void()> job) {
    Decoders::Get().Add(std::move(job));
}

std::string FileDigest(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string bytes;
    if (in) {
        bytes.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    engine::bakes::Key key;
    key.Add(bytes);
    return key.Digest();
}

}  // namespace ui
