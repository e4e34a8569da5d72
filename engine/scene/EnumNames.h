#pragma once

// Names for the values of an enumeration, so templates can write "unlockType": "COIN" instead of 4.
// Declare them once, after the enumeration and in its namespace:
//
//   enum class SHOP_TYPE { DOLL = 0, VEHICLE = 1, KIT = 2, PROP = 3, COIN = 4, LEVEL = 5 };
//   SD_ENUM_NAMES(SHOP_TYPE, DOLL, VEHICLE, KIT, PROP, COIN, LEVEL)
//
// The names are the enumerators' own spelling. Template fields of a named enumeration read a name or a
// number that is one of its values; they still save as the number.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace sd {

template <typename E, std::size_t N> struct EnumNameList {
    std::string_view type;
    std::string_view names; // "A, B, C", as written in the declaration
    std::array<E, N> values;

    std::optional<E> find(std::string_view name) const {
        std::string_view rest = names;
        for (E value : values) {
            std::size_t comma = rest.find(',');
            if (trim(rest.substr(0, comma)) == name) return value;
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        return std::nullopt;
    }
    bool contains(E value) const {
        for (E v : values)
            if (v == value) return true;
        return false;
    }

private:
    static constexpr std::string_view trim(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\n'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\n'))
            s.remove_suffix(1);
        return s;
    }
};

// An enumeration with an SD_ENUM_NAMES declaration.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    enumNames(e);
};

} // namespace sd

#define SD_ENUM_NAMES(E, ...)                                                                                \
    [[maybe_unused]] inline auto enumNames(E) {                                                              \
        using enum E;                                                                                        \
        constexpr std::array values{__VA_ARGS__};                                                            \
        return ::sd::EnumNameList<E, values.size()>{#E, #__VA_ARGS__, values};                               \
    }
