/*
 * Keeps a process-wide table of callbacks, each producing the JSON for one key, and runs them on
 * request. Values are computed at the moment of asking: collect runs every callback, read runs
 * just the one its first path segment names, then hands the rest of the path to lookup.
 */
#include "engine/scene/StateDump.h"

#include <map>

namespace sd {
namespace {
struct Contributor {
    std::function<Json()> contribute;
    const void* owner = nullptr;
};

// Built on first use, so add also works from static initialisers in other source files.
std::map<std::string, Contributor>& contributors() {
    static std::map<std::string, Contributor> map;
    return map;
}
} // namespace

void StateDump::add(std::string key, std::function<Json()> contribute, const void* owner) {
    contributors()[std::move(key)] = Contributor{std::move(contribute), owner};
}

void StateDump::remove(const std::string& key, const void* owner) {
    auto it = contributors().find(key);
    // With the default null owner this removes only process-wide keys.
    if (it != contributors().end() && it->second.owner == owner) contributors().erase(it);
}

void StateDump::clearOwned() {
    std::erase_if(contributors(), [](const auto& entry) { return entry.second.owner != nullptr; });
}

Json StateDump::collect() {
    Json dump = Json::object();
    for (auto& [key, contributor] : contributors())
        dump[key] = contributor.contribute();
    return dump;
}

Json StateDump::read(std::string_view path) {
    std::size_t dot = path.find('.');
    auto it = contributors().find(std::string(path.substr(0, dot)));
    if (it == contributors().end()) return nullptr;
    Json value = it->second.contribute();
    return dot == std::string_view::npos ? value : lookup(value, path.substr(dot + 1));
}

// An empty path returns the whole value. For "a.b.2.c" each pass cuts off one segment and moves
// node one level down without copying; only the final value is copied.
Json StateDump::lookup(const Json& dump, std::string_view path) {
    const Json* node = &dump;
    while (!path.empty()) {
        std::size_t dot = path.find('.');
        std::string part(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        // Objects are tested first, so "2" is a key in an object and an index only in an array.
        if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array() && !part.empty() &&
                   part.find_first_not_of("0123456789") == std::string::npos) {
            if (part.size() > 9) return nullptr; // beyond any array we hold, and beyond stoul
            std::size_t index = std::stoul(part);
            if (index >= node->size()) return nullptr;
            node = &(*node)[index];
        } else {
            return nullptr;
        }
    }
    return *node;
}

} // namespace sd
