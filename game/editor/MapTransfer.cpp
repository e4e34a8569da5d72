/*
 * Converts one player's map to a single JSON text and back. Export gathers the index record, the
 * existing objects and the picture into one file; import checks such a text step by step and
 * stores it as a new map under a fresh id. Both directions go through JsonHelper, so records have
 * the layout of the editor's own files. A check that fails yields a Refusal, returned in a Result
 * with id 0. Import changes the stored maps only after its last check has passed.
 */
#include "game/editor/MapTransfer.h"

#include "engine/platform/FileIo.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/render/Png.h"
#include "engine/scene/Template.h"
#include "engine/ui/Utf8.h"
#include "game/editor/EditorCaption.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/editor/JsonHelper.h"
#include "game/editor/UIGirdLevel.h"
#include "game/editor/UIPanelName.h"
#include "game/progress/CompositeFormat.h"

#include <cmath>
#include <fmt/format.h>

namespace sd {
namespace {

// Export writes this number and import accepts only an equal one, so raising it makes files
// exported before refused.
constexpr int formatVersion = 1;
// A character's position here is its 6-bit value, for encoding and decoding alike, so the order
// must not change.
constexpr std::string_view base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toBase64(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Rounds up to whole groups of four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t chunk = std::uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= std::uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        // Positions without a source byte become '='. With one byte left, i + k <= size holds for
        // k = 0 and 1, giving two digits and two '='.
        for (int k = 0; k < 4; ++k)
            text += i + std::size_t(k) <= bytes.size() ? base64Digits[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

// Strict decoding: a length that is not a multiple of 4, a foreign character (white space
// included) or a misplaced '=' gives nullopt. Empty text gives an empty vector.
std::optional<std::vector<std::uint8_t>> fromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t chunk = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            std::size_t digit = base64Digits.find(c);
            bool last = i + 4 == text.size();
            // Padding counts only in the last group, as its fourth character, or as its third when
            // the fourth is '=' too.
            if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                ++padding;
                digit = 0;
            } else if (digit == std::string_view::npos || padding > 0) {
                return std::nullopt;
            }
            chunk = chunk << 6 | std::uint32_t(digit);
        }
        // Each '=' drops one byte from the end. "TQ==" has digits 19 and 16 and padding 2, so one
        // byte comes out: 19 * 4 + 1 = 77.
        for (int k = 0; k < 3 - padding; ++k)
            bytes.push_back(std::uint8_t(chunk >> (16 - 8 * k)));
    }
    return bytes;
}

// The records of one list, as the editor's own files hold them, or why not.
template <typename Record>
std::optional<std::vector<Record>> records(const OrderedJson& array, std::string& error) {
    // FromJson expects the array under "Items", so the bare list is wrapped and written out as
    // text again.
    OrderedJson wrapped = OrderedJson::object();
    wrapped["Items"] = array;
    JsonItems<Record> read = JsonHelper::FromJson<Record>(wrapped.dump());
    // FromJson keeps what it can, but here any reported damage rejects the whole list. Members
    // that are missing are not reported and keep their defaults.
    if (!read.damage.empty()) {
        error = read.damage;
        return std::nullopt;
    }
    return read.items;
}

// The limit is inclusive. Finiteness is tested separately because a NaN compares false with any
// limit and would otherwise pass.
bool finiteWithin(Vector3 v, float limit) {
    for (float c : {v.x, v.y, v.z})
        if (!std::isfinite(c) || std::fabs(c) > limit) return false;
    return true;
}

using Refusal = MapTransfer::Refusal;

// The name's problem, if it has one.
std::optional<Refusal> nameProblem(const std::string& name) {
    // The name must come through the printable filter unchanged; it is refused rather than
    // silently altered.
    if (Utf8::printable(name) != name)
        return Refusal{"maprefusedname", "the name has control characters or broken text"};
    if (Utf8::length(name) > std::size_t(UIPanelName::maxNameLength))
        return Refusal{"maprefusednamelength", "the name is longer than {0} characters",
                       {std::to_string(UIPanelName::maxNameLength)}};
    // Separators are refused anywhere, dots only when they are the whole name: "a..b" passes. An
    // empty name passes too and is replaced when the map is stored.
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        return Refusal{"maprefusednamepath", "the name looks like a file path"};
    return std::nullopt;
}

std::optional<Refusal> objectProblem(const ObjectMapInfo& object, std::size_t index) {
    // The index counts from 0 in the file's list, including entries marked as not existing, so the
    // message points at the entry in the file.
    std::string number = std::to_string(index);
    int kind = object.idClassified;
    // A kind needs both templates, the Item one and the Editor one; having only one of them is not
    // enough.
    if (kind < 0 || !Resources::exists(fmt::format("Item/Item{}", kind)) ||
        !Resources::exists(fmt::format("Editor/Object{}", kind)))
        return Refusal{"maprefusedkind", "object {0} is of an unknown kind {1}", {number, std::to_string(kind)}};
    if (!finiteWithin(object.posObject, MapTransfer::maxCoordinate) ||
        !finiteWithin(object.rotObject, 36000) || !finiteWithin(object.posParent, MapTransfer::maxCoordinate))
        return Refusal{"maprefusedplace", "object {0} lies outside the map", {number}};
    for (Vector3 handle : {object.posChild1, object.posChild2, object.posChild3, object.posChild4,
                           object.posChild5, object.posChild6})
        if (!finiteWithin(handle, MapTransfer::maxCoordinate))
            return Refusal{"maprefusedhandle", "object {0} has a handle outside the map", {number}};
    Vector3 s = object.scaleObject;
    if (!finiteWithin(s, MapTransfer::maxScale) || s.x <= 0 || s.y <= 0 || s.z <= 0)
        return Refusal{"maprefusedsize", "object {0} has an impossible size", {number}};
    // Only magnitudes up to 1 are accepted for either spin.
    if (std::abs(object.sawRotate) > 1 || std::abs(object.quatRotate) > 1)
        return Refusal{"maprefusedspin", "object {0} spins in an unknown way", {number}};
    return std::nullopt;
}

// Every refused import passes through here, so each leaves one log line. Export builds its
// refusals directly and does not log them here.
MapTransfer::Result refused(Refusal why) {
    MapTransfer::Result result{0, std::move(why)};
    Log::warn("Map import refused: {}", result.error());
    return result;
}

Refusal cannotRead(const std::filesystem::path& file) {
    return {"maprefusedread", "cannot read {0}", {file.string()}};
}

Refusal tooLarge() {
    return {"maprefusedlarge", "the file is larger than {0} bytes", {std::to_string(MapTransfer::maxFileBytes)}};
}

Refusal notAMap() {
    return {"maprefusednotmap", "the file is not a map file"};
}

} // namespace

std::string MapTransfer::Result::error() const {
    if (!refusal) return {};
    // Uses the pattern from the code, with the technical detail appended, for the log.
    std::string text = compositeFormat(refusal->pattern, refusal->values);
    return refusal->detail.empty() ? text : text + ": " + refusal->detail;
}

std::string MapTransfer::Result::reasonForPlayer() const {
    if (!refusal) return {};
    // The caption is looked up by key, with the built-in pattern handed along. The detail is left
    // out.
    return compositeFormat(EditorCaption::text(refusal->key, refusal->pattern), refusal->values);
}

MapTransfer::Result MapTransfer::exportMap(int id, const std::filesystem::path& file) {
    const LevelEditor* found = nullptr;
    // Must stay alive until the record is written below, because found points into this copy.
    std::vector<LevelEditor> index = GameDataEditorMode::GetLevelEditor();
    for (const LevelEditor& level : index)
        if (level.id == id && !level.isDelete) found = &level;
    if (!found) return {0, Refusal{"maprefusedmissing", "there is no map {0}", {std::to_string(id)}}};

    std::vector<ObjectMapInfo> objects;
    for (ObjectMapInfo object : GameDataEditorMode::GetLevelEditorMap(id))
        if (object.isExist) {
            // Numbers the kept objects from 1 without gaps: of three records whose second does not
            // exist, the others become 1 and 2.
            object.idObject = int(objects.size()) + 1;
            objects.push_back(object);
        }
    OrderedJson root = OrderedJson::object();
    root["stuntdollMap"] = formatVersion;
    // ToJson returns text with an "Items" array, so it is parsed again and its single element
    // taken out.
    root["map"] =
        parseJson<OrderedJson>(JsonHelper::ToJson(std::vector<LevelEditor>{*found}))->at("Items")[0];
    root["objects"] = parseJson<OrderedJson>(JsonHelper::ToJson(objects))->at("Items");
    // The picture is optional; a map without one is exported without this member.
    if (auto png = GameDataEditorMode::ReadScreenShot(id)) root["screenshot"] = toBase64(*png);
    if (!writeFileAtomically(file, root.dump(1, ' ', false, OrderedJson::error_handler_t::replace)))
        return {0, Refusal{"maprefusedwrite", "cannot write {0}", {file.string()}}};
    return {id, {}};
}

MapTransfer::Result MapTransfer::importMap(const std::filesystem::path& file) {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    // Must come before the size test: on failure file_size returns the largest possible value,
    // which would be reported as too large.
    if (error) return refused(cannotRead(file));
    // Checked before reading, so an oversized file is never loaded into memory.
    if (size > maxFileBytes) return refused(tooLarge());
    auto text = readFileText(file);
    if (!text) return refused(cannotRead(file));
    return importText(*text);
}

MapTransfer::Result MapTransfer::importText(std::string_view text) {
    // Repeated here because text can arrive without going through importMap.
    if (text.size() > maxFileBytes) return refused(tooLarge());
    std::optional<OrderedJson> root = parseJson<OrderedJson>(text);
    if (!root || !root->is_object()) return refused(notAMap());
    auto version = root->find("stuntdollMap");
    // Without an integer marker the text is no map file at all; a different integer gets its own
    // message below.
    if (version == root->end() || !version->is_number_integer()) return refused(notAMap());
    if (*version != formatVersion)
        return refused({"maprefusedversion", "the file comes from another version of the game"});
    auto map = root->find("map");
    auto objects = root->find("objects");
    if (map == root->end() || !map->is_object() || objects == root->end() || !objects->is_array())
        return refused({"maprefusedparts", "the file lacks the map or its objects"});
    // Counts every entry, also those marked as not existing that are dropped later.
    if (objects->size() > maxObjects)
        return refused({"maprefusedcount", "the map has more than {0} objects", {std::to_string(maxObjects)}});

    std::string damage;
    // Wrapped as a list of one. The map is known to be an object, so front() below has a record.
    auto level = records<LevelEditor>(OrderedJson::array({*map}), damage);
    if (!level) return refused({"maprefusedrecord", "the map record is damaged", {}, damage});
    auto placed = records<ObjectMapInfo>(*objects, damage);
    if (!placed) return refused({"maprefusedobjects", "the objects are damaged", {}, damage});

    LevelEditor record = level->front();
    if (std::optional<Refusal> why = nameProblem(record.name)) return refused(*why);
    if (!finiteWithin(record.posDoll, maxCoordinate) || !finiteWithin(record.posCamera, maxCoordinate))
        return refused({"maprefuseddoll", "the doll starts outside the map"});
    std::vector<ObjectMapInfo> stored;
    for (std::size_t i = 0; i < placed->size(); ++i) {
        ObjectMapInfo object = (*placed)[i];
        if (!object.isExist) continue;
        if (std::optional<Refusal> why = objectProblem(object, i)) return refused(*why);
        // Ids from the file are ignored and numbered anew from 1, skipping dropped entries.
        object.idObject = int(stored.size()) + 1;
        stored.push_back(object);
    }
    std::optional<std::vector<std::uint8_t>> png;
    if (auto shot = root->find("screenshot"); shot != root->end()) {
        // A member that is present but not text leaves png empty and is refused below, whereas a
        // missing member is accepted.
        if (shot->is_string()) png = fromBase64(shot->get_ref<const std::string&>());
        // Decoded only to check the picture and its size; the original PNG bytes are what gets
        // stored.
        std::optional<Image> picture = png ? decodePng(*png) : std::nullopt;
        if (!picture || picture->width() > maxPictureSide || picture->height() > maxPictureSide)
            return refused({"maprefusedpicture", "the picture is damaged"});
    }

    // All checks are done. Objects and picture are written first, then the index record that
    // refers to them, and the counter moves last.
    int id = GameDataEditorMode::levelCurrent();
    GameDataEditorMode::WriteLevelEditorMapData(stored, id);
    if (png) GameDataEditorMode::WriteScreenShot(id, *png);
    // The file carries the exporter's id, which may belong to another map here.
    record.id = id;
    record.isDelete = false;
    record.bestScore = 0; // another player's best is not this player's
    // Trimmed only after the name check, so outer spaces count toward the length limit. A name of
    // spaces alone becomes "No Name".
    record.name = UIGirdLevel::trimmed(record.name);
    if (record.name.empty()) record.name = "No Name";
    GameDataEditorMode::WriteLevelEditor(record);
    // Without this step the next new map would take the same id.
    GameDataEditorMode::setLevelCurrent(id + 1);
    Log::info("Map imported as map {}", id);
    return {id, {}};
}

} // namespace sd
