/*
 * Wraps the crypto primitives for the save files: digests as decimal text, Base64, and a cipher
 * keyed from the passphrase. The passphrase is fetched again on each call, so deciphering works
 * only under the one used to encipher. Enciphering ends with Base64, and deciphering undoes the
 * two steps in reverse order.
 */
#include "progress/HashLib.h"

#include <algorithm>

#include "platform/device/Crypto.h"
#include "progress/SaveSettings.h"

namespace drill {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The cipher key: MD5 of the passphrase.
crypto::Md5Digest PassphraseKey() { return crypto::Md5(SaveSettings::Passphrase()); }

}  // namespace

std::string HashLib::Base64Encode(std::string_view text) { return crypto::Base64Encode(text); }

std::string HashLib::Base64Decode(std::string_view text) { return crypto::Base64Decode(text); }

std::string HashLib::GetHashString(std::string_view text) { return BytesToString(crypto::Md5(text)); }

std::string HashLib::GetHashStringAndDeviceID(std::string_view text) {
    std::string prefixed = SaveSettings::Passphrase();
    prefixed += text;
    return GetHashString(prefixed);
}

std::string HashLib::EncryptAndDeviceID(std::string_view text) {
    return Base64Encode(crypto::TripleDes(PassphraseKey(), text, true));
}

std::string HashLib::DecryptAndDeviceID(std::string_view text) {
    const std::string cipher = Base64Decode(text);
    // Padding adds at least one byte, so even an empty text enciphers to a full block and an empty
    // cipher text is refused.
    if (cipher.empty() || cipher.size() % crypto::kDesBlock != 0)
        throw HashLibError("cipher text length is not a multiple of 8");
    return crypto::TripleDes(PassphraseKey(), cipher, false);
}

bool HashLib::VerifyMd5Hash(std::string_view text, std::string_view hash) {
    const std::string actual = GetHashString(text);
    return std::equal(actual.begin(), actual.end(), hash.begin(), hash.end(), [](char a, char b) {
        return AsciiLower(a) == AsciiLower(b);
    });
}

// Numbers are joined without padding or separators: 1, 23 and 12, 3 both give "123". Changing this
// would change the record file names.
std::string HashLib::BytesToString(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const std::uint8_t b : bytes) out += std::to_string(b);
    return out;
}

}  // namespace drill
