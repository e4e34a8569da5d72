#include "engine/platform/Json.h"

namespace sd {

bool writeJsonFile(const std::filesystem::path& path, const OrderedJson& json) {
    // Replacing invalid UTF-8 keeps a bad string from throwing out of the write.
    return writeFileAtomically(path, json.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n");
}

namespace {
std::filesystem::path& contentRootSetting() {
    static std::filesystem::path root = SD_CONTENT_DIR;
    return root;
}
} // namespace

std::filesystem::path contentPath(std::string_view relative) { return contentRootSetting() / relative; }

void setContentRoot(const std::filesystem::path& root) { contentRootSetting() = root; }

} // namespace sd
