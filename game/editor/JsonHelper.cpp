/*
 * Converts single field values between JSON and the types the editor's records use. The header's
 * ToJson and FromJson walk a record's fields and pick an overload here by field type. A decoder
 * answers a wrong kind or an out-of-range number with false, which FromJson turns into a damage
 * note.
 */
#include "game/editor/JsonHelper.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace sd {

namespace {

// The shortest decimal that reads back as the same float ("0.1", not "0.10000000149011612"). A value
// that is not a number would be written as null, so it is stored as 0.
double shortestDecimal(float value) {
    if (!std::isfinite(value)) return 0;
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

// The parser stores non-negative whole numbers as unsigned and negative ones as signed, so each
// gets its own range test before the narrowing cast. For an int, 3000000000 exceeds 2147483647 and
// gives false. 3.0 counts as a float and is refused as well.
template <typename Integer> bool decodeInteger(const OrderedJson& json, Integer& value) {
    if (json.is_number_unsigned()) {
        auto number = json.get<std::uint64_t>();
        if (number > std::uint64_t(std::numeric_limits<Integer>::max())) return false;
        value = Integer(number);
        return true;
    }
    if (!json.is_number_integer()) return false;
    auto number = json.get<std::int64_t>();
    if (number < std::numeric_limits<Integer>::min() || number > std::numeric_limits<Integer>::max())
        return false;
    value = Integer(number);
    return true;
}

} // namespace

OrderedJson JsonHelper::encode(Vector3 value) {
    OrderedJson object = OrderedJson::object();
    object["x"] = shortestDecimal(value.x);
    object["y"] = shortestDecimal(value.y);
    object["z"] = shortestDecimal(value.z);
    return object;
}

bool JsonHelper::decode(const OrderedJson& json, bool& value) {
    if (!json.is_boolean()) return false;
    value = json.get<bool>();
    return true;
}

bool JsonHelper::decode(const OrderedJson& json, int& value) { return decodeInteger(json, value); }

bool JsonHelper::decode(const OrderedJson& json, long long& value) { return decodeInteger(json, value); }

bool JsonHelper::decode(const OrderedJson& json, std::string& value) {
    if (!json.is_string()) return false;
    value = json.get<std::string>();
    return true;
}

bool JsonHelper::decode(const OrderedJson& json, Vector3& value) {
    if (!json.is_object()) return false;
    // Components are read into a copy, so {"x": 1, "z": "a"} fails at z without leaving the new x
    // behind in `value`. A missing component keeps what `value` held.
    Vector3 read = value;
    for (auto [name, component] :
         {std::pair{"x", &read.x}, std::pair{"y", &read.y}, std::pair{"z", &read.z}}) {
        auto member = json.find(name);
        if (member == json.end()) continue;
        if (!member->is_number()) return false;
        double number = member->get<double>();
        // Tested as a double because 1e39 does not fit a float, whose largest value is about
        // 3.4e38.
        if (std::abs(number) > std::numeric_limits<float>::max()) return false;
        *component = float(number);
    }
    value = read;
    return true;
}

} // namespace sd
