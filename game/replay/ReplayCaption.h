#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>
#include <string_view>

namespace sd {

// Gives its object's label the current language's text of `key` when it starts.
class ReplayCaption : public Component {
public:
    /// Text key of the language packs.
    std::string key;

    static void reflect(Fields<ReplayCaption>& f);
    // The current language's text of `key`; the key itself when the pack lacks it (and a log line).
    static std::string text(std::string_view key);

    void start() override;
};

} // namespace sd
