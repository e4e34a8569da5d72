#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sd::test {

// The ids of the shipped level templates, 0 up to the first missing one.
inline std::vector<int> shippedLevelIds() {
    std::vector<int> ids;
    for (int id = 0;
         std::filesystem::exists(std::string(SD_CONTENT_DIR) + "/Level/Level" + std::to_string(id) + ".json");
         ++id)
        ids.push_back(id);
    return ids;
}

} // namespace sd::test
