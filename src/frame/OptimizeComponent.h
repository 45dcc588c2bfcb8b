#pragma once
// One shared text builder for joining pieces into a text, e.g. file names of the saved data:
// `OptimizeComponent::GetStringOptimize("a", 12, "b")` gives "a12b".
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace drill {

/// Something GetStringOptimize can append: text, a character, a number, a bool, nullptr, or an optional of one
/// of those (an empty optional, std::nullopt, nullptr and a null `const char*` add nothing).
template <class T>
concept TextPiece =
    std::convertible_to<const T&, std::string_view> || std::is_arithmetic_v<T> || std::same_as<T, std::nullptr_t> ||
    std::same_as<T, std::nullopt_t> || std::same_as<T, const char*> || std::same_as<T, char*>;

template <class T>
struct IsOptionalPiece : std::false_type {};
template <class T>
struct IsOptionalPiece<std::optional<T>> : std::bool_constant<TextPiece<T>> {};

/// A piece as passed to GetStringOptimize (references and const allowed).
template <class T>
concept JoinablePiece = TextPiece<std::remove_cvref_t<T>> || IsOptionalPiece<std::remove_cvref_t<T>>::value;

/// Frame-loop thread only, and not reentrant: each call empties the shared builder first, so take the result
/// before the next call.
class OptimizeComponent {
public:
    OptimizeComponent() = delete;

    /// Joins the text forms of `pieces`, in order: texts as they are, characters as themselves, integers in
    /// decimal, floats in the shortest form that reads back to the same value ("0.1", "2.5", "1e+20"), bools as
    /// "true"/"false"; absent pieces add nothing. No pieces give the empty text.
    template <JoinablePiece... Pieces>
    [[nodiscard]] static std::string GetStringOptimize(const Pieces&... pieces) {
        std::string& builder = _stringBuilderOS();
        builder.clear();
        (Append(builder, pieces), ...);
        return builder;
    }
    /// The same for an array of texts.
    [[nodiscard]] static std::string GetStringOptimize(std::span<const std::string> stringArr);
    /// The same for an array of texts.
    [[nodiscard]] static std::string GetStringOptimize(std::span<const std::string_view> stringArr);

private:
    /// The shared builder, made on first use; its capacity is kept between calls.
    static std::string& _stringBuilderOS();

    static void AppendSigned(std::string& out, std::int64_t value);
    static void AppendUnsigned(std::string& out, std::uint64_t value);
    static void AppendFloat(std::string& out, float value);
    static void AppendDouble(std::string& out, double value);

    template <class T>
    static void Append(std::string& out, const T& piece) {
        if constexpr (std::same_as<T, std::nullptr_t> || std::same_as<T, std::nullopt_t>) {
            // absent: nothing to add
        } else if constexpr (IsOptionalPiece<T>::value) {
            if (piece) Append(out, *piece);
        } else if constexpr (std::same_as<T, const char*> || std::same_as<T, char*>) {
            if (piece != nullptr) out += piece;
        } else if constexpr (std::convertible_to<const T&, std::string_view>) {
            out += std::string_view(piece);
        } else if constexpr (std::same_as<T, bool>) {
            out += piece ? "true" : "false";
        } else if constexpr (std::same_as<T, char>) {
            out += piece;
        } else if constexpr (std::floating_point<T>) {
            if constexpr (std::same_as<T, float>)
                AppendFloat(out, piece);
            else
                AppendDouble(out, static_cast<double>(piece));
        } else if constexpr (std::is_signed_v<T>) {
            AppendSigned(out, static_cast<std::int64_t>(piece));
        } else {
            AppendUnsigned(out, static_cast<std::uint64_t>(piece));
        }
    }
};

}  // namespace drill
