#pragma once
// The digest, cipher and Base64 primitives the save files are built from. This is the only place that talks
// to OpenSSL; the record format above it (progress/HashLib) sees plain bytes and texts.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace drill::crypto {

/// A text that could not be decoded or deciphered (not Base64, wrong padding, cipher failure).
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Md5Digest = std::array<std::uint8_t, 16>;

/// The cipher's block size in bytes.
inline constexpr std::size_t kDesBlock = 8;

/// MD5 of the bytes of `text`. Any thread may call it.
[[nodiscard]] Md5Digest Md5(std::string_view text);
/// Two-key Triple DES (ECB, PKCS #7 padding) of `input` under `key`; `encrypt` false deciphers. Throws
/// CryptoError on failure, or on wrong padding when deciphering.
[[nodiscard]] std::string TripleDes(const Md5Digest& key, std::string_view input, bool encrypt);
/// Standard Base64 (RFC 4648, "+" and "/", "=" padding, no line breaks) of the bytes of `text`.
[[nodiscard]] std::string Base64Encode(std::string_view text);
/// The bytes of a standard Base64 text; throws CryptoError unless it is strict RFC 4648 Base64.
[[nodiscard]] std::string Base64Decode(std::string_view text);

}  // namespace drill::crypto
