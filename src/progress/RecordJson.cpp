/*
 * Converts the saved records to and from JSON with a to_json and from_json pair for each type,
 * which the JSON library calls on behalf of ToJsonText and FromJsonText. Writing starts from an
 * empty object, so the order of the assignments is the key order in the file. Reading goes through
 * the Read overloads, which leave a field alone when its key is absent and throw when its type is
 * wrong.
 */
#include "progress/RecordJson.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/Log.h"

namespace drill {
namespace {

using Json = nlohmann::ordered_json;

// Without this check an array or a number would pass unnoticed: `find` on a non-object returns
// end(), so every field would just keep its value.
void RequireObject(const Json& j, std::string_view what) {
    if (!j.is_object()) throw RecordFormatError(std::string(what) + " is not a JSON object");
}

[[noreturn]] void WrongType(std::string_view key, std::string_view expected) {
    throw RecordFormatError("key \"" + std::string(key) + "\" is not " + std::string(expected));
}

// A whole number past the 32-bit range (an edited file) is brought to the nearest end of it, with a warning,
// as the other range checks do, rather than costing the whole record.
void Read(const Json& j, std::string_view key, std::int32_t& out) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // 3.0 is refused too, since the library parses it as floating point.
    if (!it->is_number_integer()) WrongType(key, "a 32-bit integer");
    // The library stores parsed non-negative integers as unsigned 64-bit. Read as signed, a value
    // of 2^63 or more would turn negative, so each kind is compared in its own type: 3000000000
    // becomes 2147483647.
    const bool above = it->is_number_unsigned() ? it->get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)
                                                : it->get<std::int64_t>() > kMax;
    const bool below = !it->is_number_unsigned() && it->get<std::int64_t>() < kMin;
    if (above || below) {
        out = above ? kMax : kMin;
        Debug::LogWarning("Saved data: \"" + std::string(key) + "\" is " + it->dump() +
                          ", past the 32-bit range; brought to " + std::to_string(out));
        return;
    }
    out = static_cast<std::int32_t>(it->get<std::int64_t>());
}

void Read(const Json& j, std::string_view key, bool& out) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_boolean()) WrongType(key, "true or false");
    out = it->get<bool>();
}

void Read(const Json& j, std::string_view key, std::string& out) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_string()) WrongType(key, "a string");
    out = it->get<std::string>();
}

}  // namespace

void to_json(Json& j, const CountersinkLevel& r) {
    j = Json::object();
    j["drillLevel"] = r.drillLevel;
    j["coolerLevel"] = r.coolerLevel;
    j["puelLevel"] = r.puelLevel;
}

void from_json(const Json& j, CountersinkLevel& r) {
    RequireObject(j, "countersink");
    Read(j, "drillLevel", r.drillLevel);
    Read(j, "coolerLevel", r.coolerLevel);
    Read(j, "puelLevel", r.puelLevel);
}

void to_json(Json& j, const PlayerSerializable& r) {
    j = Json::object();
    j["id"] = r.id;
    j["dollar"] = r.dollar;
    j["speedBase"] = r.speedBase;
    j["puelBase"] = r.puelBase;
    j["Level"] = r.Level;
    j["countersink"] = r.countersink;
}

// Fields are set one by one, so a throw midway leaves `r` partly filled; FromJsonText therefore
// reads into its own copy.
void from_json(const Json& j, PlayerSerializable& r) {
    RequireObject(j, "player record");
    Read(j, "id", r.id);
    Read(j, "dollar", r.dollar);
    Read(j, "speedBase", r.speedBase);
    Read(j, "puelBase", r.puelBase);
    Read(j, "Level", r.Level);
    // Filled in place: an object holding only drillLevel leaves the other two levels as they were.
    if (const auto it = j.find("countersink"); it != j.end()) from_json(*it, r.countersink);
}

void to_json(Json& j, const SoundSerializable& r) {
    j = Json::object();
    j["isSound"] = r.isSound;
    j["isMusic"] = r.isMusic;
    j["isVibrate"] = r.isVibrate;
}

void from_json(const Json& j, SoundSerializable& r) {
    RequireObject(j, "sound record");
    Read(j, "isSound", r.isSound);
    Read(j, "isMusic", r.isMusic);
    Read(j, "isVibrate", r.isVibrate);
}

}  // namespace drill
