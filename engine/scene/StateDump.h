#pragma once

#include "engine/scene/Fields.h"

#include <functional>
#include <string>

namespace sd {

// The state dump: one JSON object to which each subsystem contributes its keys ("scene", "time", "ui", ...).
// Scripts read it with `expect` and `dump`; bug reports attach it.
class StateDump {
public:
    // A later contribution under the same key replaces the earlier one.
    static void add(std::string key, std::function<Json()> contribute);
    static void remove(const std::string& key);
    // The whole dump; costly (every contributor runs), so only `dump` steps and bug reports ask for it.
    static Json collect();
    // One value at "key.sub.2.x": runs only the contributor of its first segment; null when absent.
    static Json read(std::string_view path);
    // Reads "a.b.2.c" from a dump; null when absent.
    static Json lookup(const Json& dump, std::string_view path);
};

} // namespace sd
