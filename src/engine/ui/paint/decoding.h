#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/render/image.h"

namespace ui {

/// A picture file as it was read on another thread.
struct Decoded {
    std::string Digest;                           ///< Of the file's bytes, which name what is made from them.
    std::shared_ptr<const render::Image> Pixels;  ///< At full size; none when they were not wanted.
};

/// Getting it waits for the reading, and throws an engine::ContentError when the file cannot be decoded.
using Decoding = std::shared_future<Decoded>;

/// Tells, from the digest of a file's bytes, whether its pixels are needed.
using WantsPixels = std::function<bool(const std::string& digest)>;

/// Begins to read a PNG file on one of a few threads of its own, and to decode it unless `wanted` (if any) says that
/// its pixels are not needed.
Decoding DecodeApart(const std::string& file, WantsPixels wanted = {});

/// The digest of a file's bytes, which is that of no bytes when it cannot be read.
std::string FileDigest(const std::string& file);

}  // namespace ui
