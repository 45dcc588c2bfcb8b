/*
 * Formats numbers and joins text arrays in one shared string. The header's variadic join picks one
 * of the four number functions by type, and these write through AppendNumber; the array overloads
 * empty the string and fill it here. Results are returned as copies, so a later call cannot change
 * them.
 */
#include "frame/OptimizeComponent.h"

#include <array>
#include "platform/core/Compat.h"

namespace drill {
namespace {
// Large enough for any int64 and for the shortest round-trip form of any double.
constexpr std::size_t kNumberChars = 32;

template <class T>
void AppendNumber(std::string& out, T value) {
    std::array<char, kNumberChars> digits{};
    const auto result = ToChars(digits.data(), digits.data() + digits.size(), value);
    // Only the characters before result.ptr are added, so 12 appends two characters and none of
    // the zeros filling the array.
    out.append(digits.data(), result.ptr);
}
}  // namespace

std::string& OptimizeComponent::_stringBuilderOS() {
    static std::string builder;
    return builder;
}

void OptimizeComponent::AppendSigned(std::string& out, std::int64_t value) { AppendNumber(out, value); }
void OptimizeComponent::AppendUnsigned(std::string& out, std::uint64_t value) { AppendNumber(out, value); }
void OptimizeComponent::AppendFloat(std::string& out, float value) { AppendNumber(out, value); }
void OptimizeComponent::AppendDouble(std::string& out, double value) { AppendNumber(out, value); }

std::string OptimizeComponent::GetStringOptimize(std::span<const std::string> stringArr) {
    std::string& builder = _stringBuilderOS();
    builder.clear();
    for (const std::string& s : stringArr) builder += s;
    return builder;
}

std::string OptimizeComponent::GetStringOptimize(std::span<const std::string_view> stringArr) {
    std::string& builder = _stringBuilderOS();
    builder.clear();
    for (std::string_view s : stringArr) builder += s;
    return builder;
}

}  // namespace drill
