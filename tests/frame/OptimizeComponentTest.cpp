// The shared text builder: joining pieces of every supported kind, absent pieces, arrays of texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/OptimizeComponent.h"

namespace drill {
namespace {
using O = OptimizeComponent;

TEST(OptimizeComponent, JoinsPiecesInOrder) {
    EXPECT_EQ(O::GetStringOptimize("a", 12, "b"), "a12b");
    // No pieces at all is a valid call and gives an empty text.
    EXPECT_EQ(O::GetStringOptimize(), "");
}

TEST(OptimizeComponent, TextFormsOfEachKindOfPiece) {
    const std::string s = "str";
    const std::string_view v = "view";
    // A typed null character pointer, which takes a different overload path from a bare nullptr;
    // both must add nothing.
    const char* none = nullptr;
    struct Case {
        // Holds its own copy of the text, since every row is built before the first comparison and
        // the builder is shared between calls.
        std::string actual;
        const char* expected;
    };
    // Pieces join without separators, so -42 followed by 7u reads "-427". Floating-point values
    // take a short form, 0.1f giving "0.1" rather than its longer exact value, and negative zero
    // keeps its sign.
    const Case cases[] = {
        {O::GetStringOptimize(s, v, 'c'), "strviewc"},
        {O::GetStringOptimize(-42, 7u, std::numeric_limits<std::int64_t>::min()), "-427-9223372036854775808"},
        {O::GetStringOptimize(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {O::GetStringOptimize(0.1f, "|", 2.5, "|", 1e20f, "|", -0.f), "0.1|2.5|1e+20|-0"},
        {O::GetStringOptimize(true, false), "truefalse"},
        {O::GetStringOptimize("x", std::nullopt, nullptr, none, "y"), "xy"},
        {O::GetStringOptimize(std::optional<int>(5), std::optional<int>(), std::optional<std::string>("z")), "5z"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(OptimizeComponent, ArraysOfTexts) {
    const std::vector<std::string> parts{"sav", "e/", "player.data"};
    EXPECT_EQ(O::GetStringOptimize(parts), "save/player.data");
    EXPECT_EQ(O::GetStringOptimize(std::vector<std::string>{}), "");
    const std::vector<std::string_view> views{"a", "", "b"};
    // An empty element adds neither text nor a separator.
    EXPECT_EQ(O::GetStringOptimize(views), "ab");
}

TEST(OptimizeComponent, EachCallStartsFromAnEmptyBuilder) {
    // The long text comes first so that any characters left in the builder would show up after the
    // "x".
    const std::string longer = O::GetStringOptimize("a much longer text than the next one");
    EXPECT_EQ(O::GetStringOptimize("x"), "x");
    EXPECT_EQ(longer, "a much longer text than the next one");
}

}  // namespace
}  // namespace drill
