#include "platform/device/Crypto.h"

// MD5 and Triple DES use OpenSSL's direct functions, which OpenSSL 3 marks deprecated but keeps: the EVP
// interface finds its algorithms through OpenSSL's providers, whose set-up on first use cost about 5 million
// instructions, more than the rest of a headless start together. Base64 has no such cost.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <algorithm>
#include <climits>

namespace drill::crypto {
namespace {

// OpenSSL's error queue grows per thread until read; a failure is reported by exception instead.
[[noreturn]] void Fail(const std::string& what) {
    ERR_clear_error();
    throw CryptoError(what);
}

int ToInt(std::size_t n) {
    if (n > static_cast<std::size_t>(INT_MAX / 2)) Fail("text too long");
    return static_cast<int>(n);
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Plain ASCII ranges: the <cctype> classes follow the locale.
bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

Md5Digest Md5(std::string_view text) {
    Md5Digest digest{};
    ::MD5(Bytes(text), text.size(), digest.data());
    return digest;
}

// Two-key Triple DES is three-key with the first key again as the third.
std::string TripleDes(const Md5Digest& key, std::string_view input, bool encrypt) {
    DES_cblock k1, k2;
    std::copy_n(key.begin(), kDesBlock, k1);
    std::copy_n(key.begin() + kDesBlock, kDesBlock, k2);
    DES_key_schedule s1, s2;
    DES_set_key_unchecked(&k1, &s1);
    DES_set_key_unchecked(&k2, &s2);
    const auto block = [&](const unsigned char* in, unsigned char* out) {
        DES_cblock i, o;
        std::copy_n(in, kDesBlock, i);
        DES_ecb3_encrypt(&i, &o, &s1, &s2, &s1, encrypt ? DES_ENCRYPT : DES_DECRYPT);
        std::copy_n(o, kDesBlock, out);
    };
    if (encrypt) {
        // PKCS #7: 1 to 8 bytes of padding, each holding the padding's length.
        const std::size_t pad = kDesBlock - input.size() % kDesBlock;
        std::string padded(input);
        padded.append(pad, static_cast<char>(pad));
        std::string out(padded.size(), '\0');
        for (std::size_t at = 0; at < padded.size(); at += kDesBlock)
            block(Bytes(padded) + at, reinterpret_cast<unsigned char*>(out.data()) + at);
        return out;
    }
    if (input.empty() || input.size() % kDesBlock != 0) Fail("wrong padding after deciphering");
    std::string out(input.size(), '\0');
    for (std::size_t at = 0; at < input.size(); at += kDesBlock)
        block(Bytes(input) + at, reinterpret_cast<unsigned char*>(out.data()) + at);
    const auto pad = static_cast<unsigned char>(out.back());
    if (pad == 0 || pad > kDesBlock ||
        !std::all_of(out.end() - pad, out.end(), [&](char c) { return static_cast<unsigned char>(c) == pad; }))
        Fail("wrong padding after deciphering");
    out.resize(out.size() - pad);
    return out;
}

std::string Base64Encode(std::string_view text) {
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text), ToInt(text.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips white space and keeps padding as zero bytes, so the text is checked first.
    if (text.size() % 4 != 0) Fail("not Base64: length is not a multiple of 4");
    const std::size_t lastData = text.find_last_not_of('=');
    const std::size_t body = lastData == std::string_view::npos ? 0 : lastData + 1;
    const std::size_t padding = text.size() - body;
    if (padding > 2) Fail("not Base64: too much padding");
    if (!std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(body), IsBase64Char))
        Fail("not Base64: unexpected character");
    if (text.empty()) return {};
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text), ToInt(text.size()));
    if (n < 0 || static_cast<std::size_t>(n) != out.size()) Fail("not Base64");
    out.resize(out.size() - padding);
    return out;
}

}  // namespace drill::crypto
