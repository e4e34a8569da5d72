#pragma once

#include "engine/scene/Fields.h"

#include <functional>
#include <string>

namespace sd {

// The state dump: one JSON object to which each subsystem contributes its keys ("scene", "time", "ui", ...).
// Scripts read it with `expect` and `dump`; bug reports attach it.
//
// Each key has one owner, the object that added it (none for process-wide contributors). A later
// contribution under the same key replaces the earlier one and takes the key over; removing a key is left
// to its current owner, so an object going away cannot take a newer owner's key with it.
class StateDump {
public:
    static void add(std::string key, std::function<Json()> contribute, const void* owner = nullptr);
    // Does nothing unless `owner` holds the key.
    static void remove(const std::string& key, const void* owner = nullptr);
    // Forgets the contributions of owner objects, keeping the process-wide ones (tests, between cases).
    static void clearOwned();
    // The whole dump; costly (every contributor runs), so only `dump` steps and bug reports ask for it.
    static Json collect();
    // One value at "key.sub.2.x": runs only the contributor of its first segment; null when absent.
    static Json read(std::string_view path);
    // Reads "a.b.2.c" from a dump; null when absent.
    static Json lookup(const Json& dump, std::string_view path);
};

} // namespace sd
