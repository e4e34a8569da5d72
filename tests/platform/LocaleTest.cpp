/*
 * Checks how locale codes become language names and where the system language comes from: the
 * environment, unless an override is set.
 */
#include "engine/platform/Locale.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace sd {
namespace {

TEST(LocaleTest, CodesMapToEnglishLanguageNames) {
    struct Case {
        const char* code;
        const char* language;
    };
    // Region, encoding and letter case don't matter, and both "_" and "-" separate the region.
    // Codes without a known language fall back to English.
    for (const Case& c : {Case{"en", "English"}, Case{"de_DE.UTF-8", "German"}, Case{"it_IT", "Italian"},
                          Case{"RU", "Russian"}, Case{"es-MX", "Spanish"}, Case{"pt_BR", "Portuguese"},
                          Case{"ja", "Japanese"}, Case{"C", "English"}, Case{"POSIX", "English"},
                          Case{"", "English"}, Case{"xx_YY", "English"}, Case{"@euro", "English"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Locale::languageName(c.code), c.language);
    }
}

// Sets a variable for one scope and then restores it, or unsets it if it had no value. The name is
// kept as a pointer, so it must outlive the object, as a literal does.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~EnvironmentOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(LocaleTest, SystemLanguageFollowsTheEnvironmentUnlessOverridden) {
    EnvironmentOverride all("LC_ALL", "de_DE.UTF-8"), messages("LC_MESSAGES", "de_DE.UTF-8"),
        lang("LANG", "de_DE.UTF-8"), language("LANGUAGE", "de_DE");
    EXPECT_EQ(Locale::systemLanguage(), "German");

    Locale::setOverride("Spanish");
    EXPECT_EQ(Locale::systemLanguage(), "Spanish");
    // An empty string clears the override.
    Locale::setOverride("");
    EXPECT_EQ(Locale::systemLanguage(), "German");
}

} // namespace
} // namespace sd
