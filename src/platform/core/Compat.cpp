/*
 * Converts floating-point numbers to and from text through the C library, reporting results the
 * way to_chars and from_chars do. Writing raises the precision until the text reads back as the
 * same number, builds a fixed and an exponent form from those digits and copies the shorter one
 * out. Reading first turns away forms that strtod would take but from_chars would not, then maps
 * strtod's end pointer back into the caller's range.
 */
#include "platform/core/Compat.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace drill::compat {
namespace {

// Copies all of the text or none: when it does not fit, the buffer stays untouched. No terminating
// null is written.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    text.copy(first, text.size());
    return {first + text.size(), std::errc{}};
}

// A float arrives widened to double, so it must be compared as a float: "1e-01" already reads back
// as 0.1f, but not as the double that 0.1f widens to.
bool ReadsBack(const char* text, double value, bool asFloat) {
    if (asFloat) return std::strtof(text, nullptr) == static_cast<float>(value);
    return std::strtod(text, nullptr) == value;
}

}  // namespace

std::to_chars_result ShortestChars(char* first, char* last, double value, bool asFloat) {
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return Put(first, last, text + "nan");
    if (std::isinf(value)) return Put(first, last, text + "inf");
    if (value == 0.0) return Put(first, last, text + "0");

    // The fewest significant digits that read back as the same number; printf rounds them correctly.
    const int most = asFloat ? 9 : 17;
    char scientific[48];
    for (int digits = 1; digits <= most; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, std::fabs(value));
        if (ReadsBack(scientific, std::fabs(value), asFloat)) break;
    }
    std::string mantissa;
    const char* c = scientific;
    for (; *c != 'e'; ++c) {
        if (*c != '.') mantissa += *c;
    }
    const int exponent = std::atoi(c + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    const int count = static_cast<int>(mantissa.size());

    std::string exp = mantissa.substr(0, 1);
    if (count > 1) exp += "." + mantissa.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    exp += power;

    std::string fixed;
    // 1500 has digits 15 and exponent 3, so it is whole; 12.5 has digits 125 and exponent 1, so
    // the point goes after two digits; 0.00015 has exponent -4 and gets three zeros after the
    // point.
    if (exponent >= count - 1) {
        // A whole number is written with all its exact digits, as printf's %.0f does, not padded with zeros.
        char whole[320];
        // The largest double has 309 digits, so the buffer holds any finite value.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed = whole;
    } else if (exponent >= 0) {
        const auto point = static_cast<std::size_t>(exponent + 1);
        fixed = mantissa.substr(0, point) + "." + mantissa.substr(point);
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    return Put(first, last, text + (fixed.size() <= exp.size() ? fixed : exp));
}

namespace {

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+') {
        return {first, std::errc::invalid_argument};
    }
    // strtod needs a terminating null, which the caller's range need not have.
    std::string text(first, last);
    // The general format has no hex: "0x1" reads as 0 up to the 'x'.
    const std::size_t digit = text[0] == '-' ? 1 : 0;
    if (text.size() > digit + 1 && text[digit] == '0' && (text[digit + 1] == 'x' || text[digit + 1] == 'X')) {
        value = digit == 1 ? -T{0} : T{0};
        return {first + digit + 1, std::errc{}};
    }
    if (text.size() > digit && std::isspace(static_cast<unsigned char>(text[digit]))) {
        return {first, std::errc::invalid_argument};
    }
    char* end = nullptr;
    errno = 0;
    T parsed{};
    if constexpr (std::is_same_v<T, float>) {
        parsed = std::strtof(text.c_str(), &end);
    } else {
        parsed = std::strtod(text.c_str(), &end);
    }
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // ERANGE alone is not enough to refuse, as it may also be set for a tiny result that is still
    // nonzero. Only overflow to infinity and underflow to zero fail, with `value` unwritten.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == T{0})) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}

}  // namespace

std::from_chars_result ParseNumber(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

std::from_chars_result ParseNumber(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

}  // namespace drill::compat
