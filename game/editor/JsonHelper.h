#pragma once

#include "engine/math/Vector.h"
#include "engine/platform/Json.h"
#include "game/core/GameTypes.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sd {

// The records of a map file as read, and what was wrong with the text (empty when nothing was).
template <typename Record> struct JsonItems {
    std::vector<Record> items;
    std::string damage;
};

// The layout of the editor's files: one object whose member "Items" is the array of records, each record
// an object of its fields in declaration order, vectors as {"x", "y", "z"}, no white space.
//
// Reading keeps what it can: a member that is missing keeps the record's default (files of older
// versions), an unknown member is ignored, a member of the wrong kind keeps the default and an array
// element that is not an object is skipped; the last two are reported in `damage`.
class JsonHelper {
public:
    template <typename Record> static std::string ToJson(const std::vector<Record>& items) {
        OrderedJson array = OrderedJson::array();
        for (const Record& record : items) {
            OrderedJson object = OrderedJson::object();
            Record::fields(record,
                           [&](const char* name, const auto& value) { object[name] = encode(value); });
            array.push_back(std::move(object));
        }
        OrderedJson root = OrderedJson::object();
        root["Items"] = std::move(array);
        // A name with broken UTF-8 is written with replacement characters instead of failing the save.
        return root.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    }

    template <typename Record> static JsonItems<Record> FromJson(std::string_view text) {
        JsonItems<Record> result;
        OrderedJson root = OrderedJson::parse(text, nullptr, false);
        if (root.is_discarded()) {
            result.damage = "not valid JSON";
            return result;
        }
        if (!root.is_object() || !root.contains("Items") || !root["Items"].is_array()) {
            result.damage = "no \"Items\" array";
            return result;
        }
        const OrderedJson& array = root["Items"];
        for (std::size_t index = 0; index < array.size(); ++index) {
            const OrderedJson& object = array[index];
            if (!object.is_object()) {
                note(result.damage, "item {} is not an object", index);
                continue;
            }
            Record record;
            Record::fields(record, [&](const char* name, auto& value) {
                auto member = object.find(name);
                if (member != object.end() && !decode(*member, value))
                    note(result.damage, "item {} has an unusable \"{}\"", index, name);
            });
            result.items.push_back(std::move(record));
        }
        return result;
    }

private:
    static OrderedJson encode(bool value) { return value; }
    static OrderedJson encode(int value) { return value; }
    static OrderedJson encode(long long value) { return value; }
    static OrderedJson encode(const std::string& value) { return value; }
    static OrderedJson encode(Vector3 value);
    template <typename Enum>
    requires std::is_enum_v<Enum>
    static OrderedJson encode(Enum value) { return int(value); }

    // Each gives false, leaving `value` alone, when the JSON is not of the field's kind.
    static bool decode(const OrderedJson& json, bool& value);
    static bool decode(const OrderedJson& json, int& value);
    static bool decode(const OrderedJson& json, long long& value);
    static bool decode(const OrderedJson& json, std::string& value);
    static bool decode(const OrderedJson& json, Vector3& value);
    template <typename Enum>
    requires std::is_enum_v<Enum>
    static bool decode(const OrderedJson& json, Enum& value) {
        int number = 0;
        if (!decode(json, number) || number < 0 || number > largestValue(value)) return false;
        value = Enum(number);
        return true;
    }
    static constexpr int largestValue(ObjectDoll) { return int(ObjectDoll::Doll6); }
    static constexpr int largestValue(ObjectMap) { return int(ObjectMap::BOTH_SCALE_ROTATE); }

    // Keeps the first problem found and counts the others.
    template <typename... Args>
    static void note(std::string& damage, fmt::format_string<Args...> format, Args&&... args) {
        if (damage.empty())
            damage = fmt::format(format, std::forward<Args>(args)...);
        else if (!damage.ends_with(", and more"))
            damage += ", and more";
    }
};

} // namespace sd
