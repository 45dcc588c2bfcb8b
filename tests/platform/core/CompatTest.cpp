// The browser build's stand-ins for floating-point to_chars/from_chars must write and read exactly what the
// standard library does: the traces and recordings of both builds are compared byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Compat.h"

namespace drill {
namespace {

// Checks compat::ShortestChars and compat::ParseNumber against std::to_chars and std::from_chars,
// for double and float. Sample values are written both ways and compared as text; fixed strings,
// and the text of each double sample, are parsed both ways and compared by error code, stopping
// point and bits. BitsOf is the unsigned integer as wide as T, used to build values from random
// bits and to tell 0 from -0.
template <class T>
using BitsOf = std::conditional_t<std::is_same_v<T, float>, std::uint32_t, std::uint64_t>;

template <class T>
std::string StdText(T value) {
    std::array<char, 64> text{};
    const auto r = std::to_chars(text.data(), text.data() + text.size(), value);
    // to_chars writes no terminating zero, so the returned pointer marks where the text ends.
    return {text.data(), r.ptr};
}

template <class T>
std::string StandInText(T value) {
    std::array<char, 64> text{};
    // Widening a float is exact but loses which digits suffice: 0.1f needs only "0.1" as a float,
    // but 0.10000000149011612 as a double. The last argument carries that difference.
    const auto r = compat::ShortestChars(text.data(), text.data() + text.size(), static_cast<double>(value),
                                         std::is_same_v<T, float>);
    EXPECT_EQ(r.ec, std::errc{});
    return {text.data(), r.ptr};
}

template <class T>
std::vector<T> Samples() {
    std::vector<T> values = {T{0}, -T{0}, T{1}, T{-1}, T{100}, T{1e7}, static_cast<T>(1.5e-5), static_cast<T>(0.1),
                             T{1} / T{3}, static_cast<T>(1e-3), T{123456}, T{1234567}, static_cast<T>(1e16), T{60},
                             T{1} / T{60},
                             std::numeric_limits<T>::max(), std::numeric_limits<T>::min(),
                             std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::lowest(),
                             std::numeric_limits<T>::infinity(), -std::numeric_limits<T>::infinity(),
                             std::numeric_limits<T>::quiet_NaN()};
    // Random bit patterns cover every exponent; numbers of game time (sums of 1/60) are what traces hold.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const T v = BitCast<T>(static_cast<BitsOf<T>>(random()));
        // Random NaN patterns are dropped, leaving the quiet NaN in the table above as the only
        // one.
        if (!std::isnan(v)) values.push_back(v);
    }
    T time{0};
    // Adding step by step keeps the rounding error of each sum, up to about 83.3 after 5000 steps.
    for (int i = 0; i < 5000; ++i) values.push_back(time += T{1} / T{60});
    std::uniform_real_distribution<double> spread(-1000.0, 1000.0);
    for (int i = 0; i < 5000; ++i) values.push_back(static_cast<T>(spread(random)));
    return values;
}

template <class T>
void ExpectSameWriting() {
    for (const T v : Samples<T>()) ASSERT_EQ(StandInText(v), StdText(v)) << "bits of the value differ";
}

TEST(CompatTest, ShortestTextIsTheStandardLibrarys) {
    ExpectSameWriting<double>();
    ExpectSameWriting<float>();
}

template <class T>
void ExpectSameReading(const std::string& text) {
    // Both start at 42, so a parse that fails, as on "abc", must also leave its target as the
    // library does.
    T ours = T{42};
    T theirs = T{42};
    const auto a = compat::ParseNumber(text.data(), text.data() + text.size(), ours);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << text;
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << text;
    // NaNs need not match bit for bit.
    if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours)) << text;
    } else {
        EXPECT_EQ(BitCast<BitsOf<T>>(ours), BitCast<BitsOf<T>>(theirs)) << text;
    }
}

TEST(CompatTest, ReadingIsTheStandardLibrarys) {
    const std::vector<std::string> texts = {
        "0",     "-0",      "1.5",   "0.016666668",     "1e308",  "1e309",  "-1e400", "1e-400", "2.5e-320",
        "inf",   "-inf",    "nan",   "infinity",        "",       "-",      " 1",     "+1",     "- 1",
        "1.5x",  "0x1p3",   "-0x10", ".5",              "5.",     "1e",     "1e+",    "abc",    "3.4e38",
        "3.5e38", "1e-46",  "120.000006", "0.01666666753590107"};
    for (const auto& text : texts) {
        ExpectSameReading<double>(text);
        // Some strings part the two types: "3.5e38" fits a double but overflows a float, and
        // "1e-46" underflows only as a float.
        ExpectSameReading<float>(text);
    }
    // Everything the writer makes reads back to the same number.
    for (const double v : Samples<double>()) ExpectSameReading<double>(StdText(v));
}

TEST(CompatTest, TooSmallBufferIsReported) {
    // "0.125" takes five characters, two more than fit.
    std::array<char, 3> text{};
    const auto r = compat::ShortestChars(text.data(), text.data() + text.size(), 0.125, false);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace drill
