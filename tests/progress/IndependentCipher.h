#pragma once
// The record file format worked out with OpenSSL directly, apart from the game's own code, so the tests
// check the format itself: three-key Triple DES with K3 = K1 stands in for the two-key form, and Base64
// goes through a BIO filter instead of the block functions.
#include <openssl/bio.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace drill::test {

inline std::array<unsigned char, 16> Md5Of(const std::string& text) {
    std::array<unsigned char, 16> digest{};
    unsigned int n = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &n, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("md5");
    return digest;
}

/// Base64 through a BIO chain without line breaks; `decode` reverses it.
inline std::string BioBase64(const std::string& input, bool decode) {
    std::unique_ptr<BIO, decltype(&BIO_free_all)> chain(BIO_new(BIO_f_base64()), &BIO_free_all);
    BIO_set_flags(chain.get(), BIO_FLAGS_BASE64_NO_NL);
    std::string out;
    char buffer[512];
    if (decode) {
        BIO_push(chain.get(), BIO_new_mem_buf(input.data(), static_cast<int>(input.size())));
        for (int n; (n = BIO_read(chain.get(), buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));
    } else {
        BIO* sink = BIO_new(BIO_s_mem());
        BIO_push(chain.get(), sink);
        BIO_write(chain.get(), input.data(), static_cast<int>(input.size()));
        (void)BIO_flush(chain.get());
        char* data = nullptr;
        const long n = BIO_get_mem_data(sink, &data);
        out.assign(data, static_cast<std::size_t>(n));
    }
    return out;
}

/// Triple DES ECB with the key MD5(passphrase) spread as K1 K2 K1; `padding` false for raw blocks.
inline std::string Ede3(const std::string& input, const std::string& passphrase, bool encrypt, bool padding = true) {
    const auto k = Md5Of(passphrase);
    unsigned char key[24];
    for (int i = 0; i < 24; ++i) key[i] = k[static_cast<std::size_t>(i % 16)];
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string out(input.size() + 8, '\0');
    int a = 0, b = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede3_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0) != 1 ||
        EVP_CipherUpdate(ctx.get(), o, &a, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + a, &b) != 1)
        throw std::runtime_error("cipher");
    out.resize(static_cast<std::size_t>(a + b));
    return out;
}

/// The content of a record file holding `json`, made independently of the game's code.
inline std::string FileContentFor(const std::string& json, const std::string& passphrase) {
    return BioBase64(Ede3(BioBase64(json, false), passphrase, true), false);
}

/// The JSON text inside a record file's content, deciphered independently of the game's code.
inline std::string JsonInside(const std::string& content, const std::string& passphrase) {
    return BioBase64(Ede3(BioBase64(content, true), passphrase, false), true);
}

}  // namespace drill::test
