/*
 * Checks Base64 coding and AES-256 in CBC mode against published vectors, then by round trips over
 * chosen lengths and by inputs that must be refused. Inputs are built from plain text, hex text or
 * a computed byte pattern. The key and iv are shared constants, so a test that needs a different
 * one alters its own copy. Cipher results are tested for presence before they are dereferenced,
 * because both directions can refuse.
 */
#include "platform/storage/Cipher.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {
Cipher::Bytes BytesOf(std::string_view _text) {
    return Cipher::Bytes(_text.begin(), _text.end());
}

// Two digits make one byte: "6bc1" gives 0x6B, 0xC1. A lone last digit is dropped by the i + 1
// bound, and std::stoi throws on a pair such as "zz".
Cipher::Bytes FromHex(std::string_view _hex) {
    Cipher::Bytes out;
    for (size_t i = 0; i + 1 < _hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(_hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Bytes 0..255 over and over, so every value and every position in a Base64 group shows up.
Cipher::Bytes Pattern(size_t _n) {
    Cipher::Bytes out(_n);
    // 7 is odd, so each run of 256 bytes holds every value once; i / 256 shifts the next run by
    // one, so byte 0 is 0 and byte 256 is 1.
    for (size_t i = 0; i < _n; ++i)
        out[i] = static_cast<uint8_t>((i * 7 + i / 256) & 0xFF);
    return out;
}

// Reads exactly N bytes, so _b must hold at least that many; any beyond N are left out.
template <size_t N> std::array<uint8_t, N> Array(const Cipher::Bytes& _b) {
    std::array<uint8_t, N> a{};
    std::copy_n(_b.begin(), N, a.begin());
    return a;
}

const std::array<uint8_t, 32> key = Array<32>(BytesOf("0123456789abcdefghijklmnopqrstuv"));
const std::array<uint8_t, 16> iv = Array<16>(BytesOf("ABCDEFGHIJKLMNOP"));
} // namespace

TEST(Base64Test, MatchesTheStandardVectorsBothWays) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Cipher::Base64Encode(BytesOf(plain)), encoded);
        EXPECT_EQ(Cipher::Base64Decode(encoded), BytesOf(plain)) << encoded;
    }
    // The bits regroup as 111110 111111 111110 111111, that is 62, 63, 62, 63.
    EXPECT_EQ(Cipher::Base64Encode(Cipher::Bytes{0xFB, 0xFF, 0xBF}), "+/+/"); // the two last letters
}

TEST(Base64Test, EveryByteAndLengthRoundTripsIncludingLongInputs) {
    for (size_t n = 0; n <= 66; ++n) {
        const Cipher::Bytes bytes = Pattern(n);
        const std::string text = Cipher::Base64Encode(bytes);
        // Each started group of three bytes takes four letters: 0 gives 0, 1 to 3 give 4, 4 gives
        // 8. At 66 bytes that is 88, and a line break slipped into the text would upset the count.
        EXPECT_EQ(text.size(), 4 * ((n + 2) / 3));
        EXPECT_EQ(Cipher::Base64Decode(text), bytes) << n;
    }
    // Long inputs go through OpenSSL in pieces; the joins must not show.
    const Cipher::Bytes big = Pattern(7u << 20); // ends in "=="
    const std::string text = Cipher::Base64Encode(big);
    // 7 * 2^20 leaves one byte over after the groups of three, hence two padding signs. Searching
    // for the first '=' also catches padding written at a join in the middle.
    EXPECT_EQ(text.find('='), text.size() - 2);
    EXPECT_EQ(Cipher::Base64Decode(text), big);
}

TEST(Base64Test, StrictDecodingRefusesAnythingButCanonicalText) {
    // "Zh==" and "Zm9=" have the right shape but set bits that the padding leaves unused: 'h' is
    // 33, where the 'g' of "Zg==" is 32 with its four spare bits zero.
    for (const char* bad : {"Zg", "Zg=", "Zm9vY", "Zm9v\n", "Zm9v ", " Zm9v", "Zm 9", "Zm9v!A==", "Zm-_",
                            "=Zm9", "Zg==Zg==", "Z===", "====", "Zm=v", "Zh==", "Zm9=", "Zm9v\r\n"})
        EXPECT_FALSE(Cipher::Base64Decode(bad)) << '"' << bad << '"';
}

TEST(AesCbcTest, MatchesTheStandardVectorWithAPaddingBlock) {
    // NIST SP 800-38A, F.2.5 (CBC-AES256), first two blocks; PKCS#7 adds a whole block after them.
    const Cipher::Bytes k = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Cipher::Bytes v = FromHex("000102030405060708090a0b0c0d0e0f");
    const Cipher::Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const auto cipher = Cipher::AesCbcEncrypt(plain, Array<32>(k), Array<16>(v));
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 48u);
    // The published vector has no padding block, so only the first 32 of the 48 bytes are
    // compared; the decryption below covers the third block.
    EXPECT_EQ(Cipher::Bytes(cipher->begin(), cipher->begin() + 32),
              FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"));
    EXPECT_EQ(Cipher::AesCbcDecrypt(*cipher, Array<32>(k), Array<16>(v)), plain);
}

TEST(AesCbcTest, PaddingGrowsEachLengthToTheNextWholeBlock) {
    for (size_t n : {0, 1, 15, 16, 17, 31, 32, 33, 1000}) {
        const Cipher::Bytes plain = Pattern(n);
        const auto cipher = Cipher::AesCbcEncrypt(plain, key, iv);
        ASSERT_TRUE(cipher);
        // A whole number of blocks still gains one: 0 gives 16, 15 gives 16, 16 gives 32.
        EXPECT_EQ(cipher->size(), 16 * (n / 16 + 1)) << n;
        EXPECT_EQ(Cipher::AesCbcDecrypt(*cipher, key, iv), plain) << n;
    }
    const Cipher::Bytes big = Pattern((7u << 20) + 5);
    const auto cipher = Cipher::AesCbcEncrypt(big, key, iv);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Cipher::AesCbcDecrypt(*cipher, key, iv), big);
}

TEST(AesCbcTest, RefusesBadLengthsAndAWrongKey) {
    const auto cipher = Cipher::AesCbcEncrypt(Pattern(40), key, iv);
    ASSERT_TRUE(cipher);
    EXPECT_FALSE(Cipher::AesCbcDecrypt({}, key, iv));
    EXPECT_FALSE(Cipher::AesCbcDecrypt(std::span(*cipher).first(47), key, iv));
    EXPECT_FALSE(Cipher::AesCbcDecrypt(std::span(*cipher).first(15), key, iv));
    std::array<uint8_t, 32> otherKey = key;
    otherKey[31] ^= 1;
    // CBC itself carries no key check, and a wrong key yields valid padding by chance about once
    // in 256. The fixed key, iv and text keep this outcome the same on every run.
    EXPECT_FALSE(Cipher::AesCbcDecrypt(*cipher, otherKey, iv));
    // Refusals leave nothing behind: the same buffers still decipher afterwards.
    EXPECT_EQ(Cipher::AesCbcDecrypt(*cipher, key, iv), Pattern(40));
}

TEST(AesCbcTest, AWrongIvGarblesOnlyTheFirstBlock) {
    // Why the save file needs its JSON parse as the last check: CBC with the right key and a
    // wrong IV passes the padding check.
    const Cipher::Bytes plain = Pattern(40);
    const auto cipher = Cipher::AesCbcEncrypt(plain, key, iv);
    std::array<uint8_t, 16> otherIv = iv;
    // CBC XORs the iv into the first block only, so this flips the top bit of byte 0, from 0 to
    // 0x80. The padding sits in the third block and stays valid.
    otherIv[0] ^= 0x80;
    const auto garbled = Cipher::AesCbcDecrypt(*cipher, key, otherIv);
    ASSERT_TRUE(garbled);
    EXPECT_NE((*garbled)[0], plain[0]);
    EXPECT_TRUE(std::equal(plain.begin() + 16, plain.end(), garbled->begin() + 16));
}
