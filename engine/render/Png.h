#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace sd {

// PNG files for screenshots and pictures read back from the data directory.

// Empty when the image is empty or encoding fails (with a log line).
std::vector<std::uint8_t> encodePng(const Image& image);
// Nothing, with a log line, when the bytes are not a readable image.
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes);
// Written atomically; false with a log line on failure.
bool savePng(const Image& image, const std::filesystem::path& path);

} // namespace sd
