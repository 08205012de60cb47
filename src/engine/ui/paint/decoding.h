#pragma once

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

}  // namespace ui
