// The records as compact JSON: key order on writing, strict value types and tolerant keys on reading.
#include <gtest/gtest.h>

#include <limits>

#include "progress/RecordJson.h"
#include "platform/core/Log.h"

namespace drill {
namespace {

// The comparison is on the whole text, so a reordered field, an added space or a changed default
// (10, 10 and 1 for the fields not set here) fails it.
TEST(RecordJson, WritesCompactObjectsWithKeysInFieldOrder) {
    PlayerSerializable player;
    player.id = "dev";
    player.dollar = -30;
    player.countersink = {2, 3, 4};
    EXPECT_EQ(ToJsonText(player), R"({"id":"dev","dollar":-30,"speedBase":10,"puelBase":10,"Level":1,)"
                                  R"("countersink":{"drillLevel":2,"coolerLevel":3,"puelLevel":4}})");
    SoundSerializable sound;
    sound.isMusic = false;
    EXPECT_EQ(ToJsonText(sound), R"({"isSound":true,"isMusic":false,"isVibrate":true})");
}

TEST(RecordJson, RoundTripsEveryFieldIncludingTheInt32Limits) {
    PlayerSerializable player;
    // The escapes are the UTF-8 bytes of two accented letters, and the inner quotes need escaping
    // in JSON, so both must survive the trip unchanged.
    player.id = "\xc3\xa9t\xc3\xa9 \"quoted\"";
    // Written as a subtraction because 2147483648 does not fit an int and the minus sign would
    // only be applied afterwards.
    player.dollar = -2147483647 - 1;
    player.speedBase = 2147483647;
    player.puelBase = 0;
    player.Level = 99;
    player.countersink = {7, 8, 9};
    EXPECT_EQ(FromJsonText<PlayerSerializable>(ToJsonText(player)), player);
    const SoundSerializable sound{false, true, false};
    EXPECT_EQ(FromJsonText<SoundSerializable>(ToJsonText(sound)), sound);
}

TEST(RecordJson, MissingKeysKeepTheBaseAndUnknownKeysAreIgnored) {
    PlayerSerializable base;
    base.id = "device";
    // The nested object is merged field by field as well: coolerLevel becomes 5, while drillLevel
    // and puelLevel keep the values of the base.
    const auto player = FromJsonText<PlayerSerializable>(
        R"({"dollar":77,"unknown":[1,2],"countersink":{"coolerLevel":5,"extra":true}})", base);
    PlayerSerializable expected = base;
    expected.dollar = 77;
    expected.countersink.coolerLevel = 5;
    EXPECT_EQ(player, expected);
    // With no base given, missing switches take the record's own defaults, which are true.
    EXPECT_EQ(FromJsonText<SoundSerializable>(R"({"isMusic":false})"), (SoundSerializable{true, false, true}));
    EXPECT_EQ(FromJsonText<SoundSerializable>("{}"), SoundSerializable{});
}

TEST(RecordJson, WrongShapesAndTypesAreRefused) {
    // A key that is present must have the right type: null does not count as missing, 1.5 is not
    // rounded and "5" is not converted. The last entry holds the byte 0xFF, which cannot occur in
    // UTF-8.
    const char* players[] = {
        "",
        "not json",
        R"({"dollar":1)",
        "[1,2,3]",
        "null",
        "5",
        R"({"dollar":"5"})",
        R"({"dollar":1.5})",
        R"({"dollar":null})",
        R"({"dollar":true})",
        R"({"id":5})",
        R"({"countersink":5})",
        R"({"countersink":[1,1,1]})",
        R"({"countersink":{"drillLevel":"1"}})",
        "{\"id\":\"\xff\"}",
    };
    for (const char* text : players)
        EXPECT_THROW((void)FromJsonText<PlayerSerializable>(text), RecordFormatError) << text;
    for (const char* text : {R"({"isSound":1})", R"({"isMusic":"true"})", R"(["isSound"])"})
        EXPECT_THROW((void)FromJsonText<SoundSerializable>(text), RecordFormatError) << text;
}

// A whole number past the 32-bit range (an edited file) takes the nearest end of the range, with a warning,
// instead of making the whole record unreadable; the game's own range check takes it from there.
TEST(RecordJson, WholeNumbersPastThe32BitRangeTakeItsNearestEnd) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    LogCapture log;
    // The values lie one past the top, at the largest unsigned 64-bit number and one below the
    // bottom. The nested 4294967296 is 2^32, which plain narrowing would turn into 0 instead of
    // the maximum.
    EXPECT_EQ(FromJsonText<PlayerSerializable>(R"({"dollar":2147483648})").dollar, kMax);
    EXPECT_EQ(FromJsonText<PlayerSerializable>(R"({"dollar":18446744073709551615})").dollar, kMax);
    EXPECT_EQ(FromJsonText<PlayerSerializable>(R"({"dollar":-2147483649})").dollar, kMin);
    EXPECT_EQ(FromJsonText<PlayerSerializable>(R"({"countersink":{"drillLevel":4294967296}})").countersink.drillLevel,
              kMax);
    EXPECT_TRUE(log.Contains(LogKind::Warning, "\"dollar\" is 2147483648, past the 32-bit range"));
}

// The records are two levels deep; an unknown key may nest a little, but deep nesting is refused while parsing.
TEST(RecordJson, DeepNestingIsRefusedWhileParsing) {
    // Four levels are accepted here: the record, the object in "extra", its array and the empty
    // object in that.
    EXPECT_NO_THROW((void)FromJsonText<PlayerSerializable>(R"({"extra":{"a":[{}]},"countersink":{"drillLevel":2}})"));
    // Builds well-formed text, so only the depth can be refused: two levels of brackets give
    // {"extra":[[]]}. With four, the record itself makes a fifth level, one more than the accepted
    // case above.
    const auto nested = [](int levels, char open, char close) {
        return R"({"extra":)" + std::string(static_cast<std::size_t>(levels), open) +
               std::string(static_cast<std::size_t>(levels), close) + "}";
    };
    for (const std::string& text : {nested(4, '[', ']'), nested(12000, '[', ']'), nested(100000, '[', ']')})
        EXPECT_THROW((void)FromJsonText<PlayerSerializable>(text), RecordFormatError) << text.size();
    // The same with objects: 12,000 openings, the number 1 and 12,000 closings, again well-formed.
    std::string objects;
    for (int i = 0; i < 12000; ++i) objects += R"({"a":)";
    objects += "1" + std::string(12000, '}');
    EXPECT_THROW((void)FromJsonText<SoundSerializable>(objects), RecordFormatError);
}

}  // namespace
}  // namespace drill
