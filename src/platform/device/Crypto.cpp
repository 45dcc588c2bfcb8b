#include "platform/device/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>

namespace drill::crypto {
namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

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

// The one MD5 hasher shared by every call, made on first use; the mutex keeps two threads off it.
Md5Digest Md5(std::string_view text) {
    static std::mutex mutex;
    static const std::unique_ptr<EVP_MD_CTX, MdCtxFree> hasher(EVP_MD_CTX_new());
    std::lock_guard lock(mutex);
    Md5Digest digest{};
    unsigned int length = 0;
    if (!hasher || EVP_DigestInit_ex(hasher.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(hasher.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(hasher.get(), digest.data(), &length) != 1 || length != digest.size())
        Fail("MD5 digest failed");
    return digest;
}

// One encipher or decipher pass with a fresh context, released on every path by the unique_ptr.
std::string TripleDes(const Md5Digest& key, std::string_view input, bool encrypt) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
        Fail("Triple DES set-up failed");
    std::string out(input.size() + kDesBlock, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, Bytes(input), ToInt(input.size())) != 1)
        Fail("Triple DES transform failed");
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1)
        Fail(encrypt ? "Triple DES transform failed" : "wrong padding after deciphering");
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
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
