#pragma once
// Digest, Base64 and cipher operations of the saved-record files, and the digest-based file names.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/device/Crypto.h"

namespace drill {

/// A text that could not be decoded or deciphered (not Base64, wrong padding, cipher failure).
using HashLibError = crypto::CryptoError;

/// Static helpers over the device's crypto primitives. The passphrase (SaveSettings) is both the key material and the prefix
/// of the file-name digests; no device identifier is mixed in, so a file copied between installs reads.
/// One shared MD5 hasher serves every call; calls are serialised, so any thread may use them.
class HashLib {
public:
    HashLib() = delete;

    /// Standard Base64 (RFC 4648, "+" and "/", "=" padding, no line breaks) of the bytes of `text`.
    [[nodiscard]] static std::string Base64Encode(std::string_view text);
    /// The bytes of a standard Base64 text; throws HashLibError unless it is strict RFC 4648 Base64.
    [[nodiscard]] static std::string Base64Decode(std::string_view text);
    /// MD5 of the bytes of `text`, rendered as the decimal numbers of the 16 bytes ("abc" gives
    /// "14418015260210791762141506312540225127114").
    [[nodiscard]] static std::string GetHashString(std::string_view text);
    /// GetHashString of passphrase + `text`; names the record files.
    [[nodiscard]] static std::string GetHashStringAndDeviceID(std::string_view text);
    /// Two-key Triple DES (ECB, PKCS #7; key = MD5 of the passphrase) of `text`, as standard Base64.
    [[nodiscard]] static std::string EncryptAndDeviceID(std::string_view text);
    /// The inverse of EncryptAndDeviceID; throws HashLibError on bad Base64, length or padding.
    [[nodiscard]] static std::string DecryptAndDeviceID(std::string_view text);
    /// True when GetHashString of `text` equals `hash`, ignoring letter case.
    [[nodiscard]] static bool VerifyMd5Hash(std::string_view text, std::string_view hash);

private:
    static std::string BytesToString(std::span<const std::uint8_t> bytes);
};

}  // namespace drill
