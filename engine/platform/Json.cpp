#include "engine/platform/Json.h"

namespace sd {

bool writeJsonFile(const std::filesystem::path& path, const OrderedJson& json) {
    // Replacing invalid UTF-8 keeps a bad string from throwing out of the write.
    return writeFileAtomically(path, json.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n");
}

std::filesystem::path contentPath(std::string_view relative) {
    return std::filesystem::path(SD_CONTENT_DIR) / relative;
}

} // namespace sd
