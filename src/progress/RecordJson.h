#pragma once
// The saved records to and from compact JSON with the keys in field order.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "progress/CountersinkLevel.h"
#include "progress/PlayerSerializable.h"
#include "progress/SoundSerializable.h"

namespace drill {

/// JSON text that is not a record of the expected shape: not JSON, not an object, or a value of the wrong type.
class RecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// nlohmann::ordered_json conversions, found by argument-dependent lookup. Reading is strict about value
// types (integers must fit int32) so a damaged file is noticed; a missing key keeps the record's default
// and a key the record does not declare is ignored.
void to_json(nlohmann::ordered_json& j, const CountersinkLevel& r);
void from_json(const nlohmann::ordered_json& j, CountersinkLevel& r);
void to_json(nlohmann::ordered_json& j, const PlayerSerializable& r);
void from_json(const nlohmann::ordered_json& j, PlayerSerializable& r);
void to_json(nlohmann::ordered_json& j, const SoundSerializable& r);
void from_json(const nlohmann::ordered_json& j, SoundSerializable& r);

/// One compact JSON object, no spaces or line breaks, keys in field order.
template <class Record>
[[nodiscard]] std::string ToJsonText(const Record& record) {
    const nlohmann::ordered_json j = record;
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

/// Deepest nesting a record file may have: the player record is two levels deep. Deeper text is refused
/// while it is parsed, before any value is built, so a file nested thousands of levels deep cannot exhaust
/// the stack in the JSON library's recursive copies and conversions.
inline constexpr int kMaxRecordJsonDepth = 4;

/// Parses UTF-8 JSON text into a record: keys present replace the values of `base`, the others keep them.
/// Throws RecordFormatError (also for nesting deeper than kMaxRecordJsonDepth); `base` is a copy, so nothing
/// is half-changed on failure.
template <class Record>
[[nodiscard]] Record FromJsonText(std::string_view text, Record base = Record{}) {
    using Json = nlohmann::ordered_json;
    const auto limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxRecordJsonDepth)
            throw RecordFormatError("nested deeper than " + std::to_string(kMaxRecordJsonDepth) + " levels");
        return true;
    };
    Json j;
    try {
        j = Json::parse(text, limitDepth);
    } catch (const Json::exception& e) {
        throw RecordFormatError(std::string("not JSON: ") + e.what());
    }
    j.get_to(base);
    return base;
}

}  // namespace drill
