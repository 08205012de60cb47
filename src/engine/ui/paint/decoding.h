#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/render/image.h"

namespace ui {

/// A picture file at its full size, decoded on another thread. Getting it waits for the decoding, and throws an
/// engine::ContentError when the file cannot be read.
using Decoding = std::shared_future<std::shared_ptr<const render::Image>>;

/// Begins to decode a PNG file on one of a few threads of its own.
Decoding DecodeApart(const std::string& file);

/// Runs a job on the decoders' threads, after those begun before it. A job must not wait for another.
void RunApart(std::function<void()> job);

/// Decodes a picture file in a job that RunApart runs, or throws an engine::ContentError.
std::shared_ptr<const render::Image> Decode(const std::string& file);

/// The digest of a file's bytes, which is that of no bytes when it cannot be read.
std::string FileDigest(const std::string& file);

}  // namespace ui
