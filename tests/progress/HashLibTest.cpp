// Digest names, Base64 and the record cipher.
#include <gtest/gtest.h>

#include "IndependentCipher.h"
#include "support/TempDataFolder.h"
#include "progress/HashLib.h"
#include "progress/SaveSettings.h"

namespace drill {
namespace {

// Checks HashLib against fixed strings and against the OpenSSL helpers of IndependentCipher.h, so
// that a mistake made the same way in both directions cannot hide behind a round trip. The
// passphrase held by SaveSettings feeds both the file name digests and the cipher key, and this
// constant is the one in force until a test sets another. Damaged input has to end in
// HashLibError.
constexpr const char* kDefault = "DRILL#OIL$DEPTH@STONE!RIG";

// The passphrase is shared state outside the fixture, so it is reset on both sides of each test;
// otherwise one set by a test would change the digests and keys of the next.
class HashLibTest : public testing::Test {
protected:
    void SetUp() override { SaveSettings::ResetForTests(); }
    void TearDown() override { SaveSettings::ResetForTests(); }
    // As a member it is constructed before SetUp and destroyed after TearDown, so it covers both
    // resets.
    test::ScopedEnv env_{"DRILL_SAVE_PASSPHRASE", std::nullopt};
};

TEST_F(HashLibTest, DigestIsRenderedAsDecimalBytes) {
    struct Case {
        const char* text;
        const char* rendering;
    };
    // Bytes are joined without a separator: the MD5 of "abc" begins 0x90 0x01 0x50, which gives
    // 144, 1, 80 and so "144180". The length of the text therefore varies with the digest.
    const Case cases[] = {
        {"abc", "14418015260210791762141506312540225127114"},
        {"", "2122914021714301784233128915223624866126"},  // 0x00 byte renders as "0", no padding
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HashLib::GetHashString(c.text), c.rendering) << c.text;
        EXPECT_TRUE(HashLib::VerifyMd5Hash(c.text, c.rendering));
    }
    EXPECT_FALSE(HashLib::VerifyMd5Hash("abd", "14418015260210791762141506312540225127114"));
    // The right rendering without its last digit: a matching prefix is not enough.
    EXPECT_FALSE(HashLib::VerifyMd5Hash("abc", "1441801526021079176214150631254022512711"));
}

TEST_F(HashLibTest, FileNameDigestsArePrefixedWithThePassphrase) {
    EXPECT_EQ(HashLib::GetHashStringAndDeviceID("sound.data"), "2522021774129213200176255483213543924420");
    EXPECT_EQ(HashLib::GetHashStringAndDeviceID("player.data"), "15316199931641165639199202181541505713582");
    ASSERT_TRUE(SaveSettings::SetPassphrase("ANOTHER#PASSPHRASE"));
    EXPECT_EQ(HashLib::GetHashStringAndDeviceID("sound.data"), HashLib::GetHashString("ANOTHER#PASSPHRASEsound.data"));
}

TEST_F(HashLibTest, Base64MatchesTheStandardVectors) {
    struct Case {
        std::string plain, encoded;
    };
    // The last row yields the digits 62 and 63, which pins "+" and "/" as the alphabet, and its
    // explicit length keeps the zero byte in the string.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"},
                          {std::string("\xfb\xff\x00", 3), "+/8A"}};
    for (const Case& c : cases) {
        EXPECT_EQ(HashLib::Base64Encode(c.plain), c.encoded);
        EXPECT_EQ(HashLib::Base64Decode(c.encoded), c.plain) << c.encoded;
    }
    const std::string longText(1000, 'z');
    EXPECT_EQ(HashLib::Base64Encode(longText).find('\n'), std::string::npos) << "never broken into lines";
}

TEST_F(HashLibTest, Base64DecodeRefusesWhatIsNotStrictBase64) {
    // Covers missing, excess and misplaced padding, text after padding, whitespace, and the "-"
    // and "_" of the URL alphabet.
    for (const char* bad :
         {"Zg=", "Zg", "Z===", "Zm9v====", "Zg==Zg==", "Zm9v\n", " Zm9v", "Zm-v", "Zm_v", "Zm9v!A=="}) {
        EXPECT_THROW((void)HashLib::Base64Decode(bad), HashLibError) << bad;
    }
}

TEST_F(HashLibTest, CipherIsTwoKeyTripleDesEcbWithPkcs7) {
    for (const std::string plain : {"", "1234567", "12345678", "eyJpc1NvdW5kIjp0cnVlfQ=="}) {
        const std::string cipher = HashLib::EncryptAndDeviceID(plain);
        const std::string bytes = test::BioBase64(cipher, true);
        // 7 characters fill one block of 8, while 8 characters need 16 bytes because a full block
        // of padding follows.
        EXPECT_EQ(bytes.size(), (plain.size() / 8 + 1) * 8) << "PKCS #7 always adds 1 to 8 bytes";
        EXPECT_EQ(test::Ede3(bytes, kDefault, false), plain);
        EXPECT_EQ(HashLib::DecryptAndDeviceID(cipher), plain);
    }
    // Pins the format of a default sound settings file; old saves depend on it.
    EXPECT_EQ(HashLib::EncryptAndDeviceID("eyJpc1NvdW5kIjp0cnVlLCJpc011c2ljIjp0cnVlLCJpc1ZpYnJhdGUiOnRydWV9"),
              "4YC6WRrw0DQ4b9WVy0amYPhihPhhNs2vRHc9WRAD4hxr+UPapCMUJu958BoM9KiEBH48Xr6AV0nwhnVZNNZiqNRd+wtpUjkj");
}

TEST_F(HashLibTest, DecryptRefusesDamagedCipherText) {
    const std::string good = HashLib::EncryptAndDeviceID("short");  // one block: Base64 ends in "="
    ASSERT_FALSE(good.empty());
    // The last case below drops one character and relies on it being padding, not data.
    ASSERT_EQ(good.back(), '=');
    struct Case {
        const char* name;
        std::string cipher;
    };
    // The 5-byte case is valid Base64 but no whole block. The padding case enciphers a raw block
    // ending in a zero byte, which PKCS #7 does not allow, as its last byte must be 1 to 8.
    const Case cases[] = {
        {"not Base64", "this is not base64!"},
        {"empty", ""},
        {"length not a multiple of 8", HashLib::Base64Encode("12345")},
        {"bad PKCS #7 padding", test::BioBase64(test::Ede3(std::string("ABCDEFG\0", 8), kDefault, true, false), false)},
        {"Base64 padding removed", good.substr(0, good.size() - 1)},
    };
    for (const Case& c : cases) EXPECT_THROW((void)HashLib::DecryptAndDeviceID(c.cipher), HashLibError) << c.name;
}

TEST_F(HashLibTest, AnotherPassphraseGivesAnotherKey) {
    const std::string plain = "eyJpc1NvdW5kIjp0cnVlfQ==";
    const std::string withDefault = HashLib::EncryptAndDeviceID(plain);
    ASSERT_TRUE(SaveSettings::SetPassphrase("SOME#OTHER$PASSPHRASE@123"));
    const std::string withOther = HashLib::EncryptAndDeviceID(plain);
    EXPECT_NE(withOther, withDefault);
    EXPECT_EQ(test::Ede3(test::BioBase64(withOther, true), "SOME#OTHER$PASSPHRASE@123", false), plain);
    // A wrong key usually breaks the padding and throws, leaving this empty, but by chance the
    // padding may look valid and give garbage. Either outcome passes.
    std::string decoded;
    try {
        decoded = HashLib::DecryptAndDeviceID(withDefault);
    } catch (const HashLibError&) {
    }
    EXPECT_NE(decoded, plain) << "a file enciphered with another passphrase does not read";
}

}  // namespace
}  // namespace drill
