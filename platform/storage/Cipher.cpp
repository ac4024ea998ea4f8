#include "platform/storage/Cipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace {
// OpenSSL takes int lengths; long buffers go through in pieces of this many bytes (a multiple of
// 3 and of 4, so Base64 pieces join without padding in between).
constexpr size_t pieceBytes = 3u << 20;

// The value of each Base64 character, -1 for the rest (a table: a save is 200,000 characters).
constexpr std::array<int8_t, 256> base64Values = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    return values;
}();
int Base64Value(char _c) {
    return base64Values[static_cast<unsigned char>(_c)];
}

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* _ctx) const { EVP_CIPHER_CTX_free(_ctx); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// Runs the whole of _in through an initialised context; none when OpenSSL refuses.
std::optional<Cipher::Bytes> RunCipher(EVP_CIPHER_CTX* _ctx, std::span<const uint8_t> _in, bool _encrypt) {
    Cipher::Bytes out(_in.size() + EVP_MAX_BLOCK_LENGTH);
    size_t total = 0;
    for (size_t at = 0; at < _in.size(); at += pieceBytes) {
        const int n = static_cast<int>(std::min(pieceBytes, _in.size() - at));
        int written = 0;
        const int ok = _encrypt ? EVP_EncryptUpdate(_ctx, out.data() + total, &written, _in.data() + at, n)
                                : EVP_DecryptUpdate(_ctx, out.data() + total, &written, _in.data() + at, n);
        if (ok != 1) return std::nullopt;
        total += static_cast<size_t>(written);
    }
    int written = 0;
    const int ok = _encrypt ? EVP_EncryptFinal_ex(_ctx, out.data() + total, &written)
                            : EVP_DecryptFinal_ex(_ctx, out.data() + total, &written);
    if (ok != 1) return std::nullopt;
    out.resize(total + static_cast<size_t>(written));
    return out;
}

std::optional<Cipher::Bytes> Aes(std::span<const uint8_t> _in, std::span<const uint8_t, 32> _key,
                                 std::span<const uint8_t, 16> _iv, bool _encrypt) {
    Context ctx(EVP_CIPHER_CTX_new());
    std::optional<Cipher::Bytes> out;
    if (ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, _key.data(), _iv.data(),
                                 _encrypt ? 1 : 0) == 1)
        out = RunCipher(ctx.get(), _in, _encrypt);
    // A refused file leaves its reason on OpenSSL's queue; nobody reads it, so it must not pile up.
    if (!out) ERR_clear_error();
    return out;
}
} // namespace

std::string Cipher::Base64Encode(std::span<const uint8_t> _bytes) {
    std::string out(4 * ((_bytes.size() + 2) / 3) + 1, '\0'); // EVP_EncodeBlock adds a terminator
    size_t written = 0;
    for (size_t at = 0; at < _bytes.size(); at += pieceBytes) {
        const int n = static_cast<int>(std::min(pieceBytes, _bytes.size() - at));
        written += static_cast<size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written), _bytes.data() + at, n));
    }
    out.resize(written);
    return out;
}

std::optional<Cipher::Bytes> Cipher::Base64Decode(std::string_view _text) {
    if (_text.size() % 4 != 0) return std::nullopt;
    if (_text.empty()) return Bytes{};
    // EVP_DecodeBlock is lenient (spaces, padding in the middle), so the text is checked first.
    const size_t padding = _text.ends_with("==") ? 2 : (_text.ends_with('=') ? 1 : 0);
    const size_t dataChars = _text.size() - padding;
    for (size_t i = 0; i < dataChars; ++i)
        if (Base64Value(_text[i]) < 0) return std::nullopt;
    // The last character before padding may carry only bits that belong to the bytes.
    const int last = Base64Value(_text[dataChars - 1]);
    if ((padding == 1 && (last & 0x3) != 0) || (padding == 2 && (last & 0xF) != 0)) return std::nullopt;

    Bytes out(_text.size() / 4 * 3);
    size_t written = 0;
    const size_t pieceChars = pieceBytes / 3 * 4;
    for (size_t at = 0; at < _text.size(); at += pieceChars) {
        const int n = static_cast<int>(std::min(pieceChars, _text.size() - at));
        const int got = EVP_DecodeBlock(out.data() + written,
                                        reinterpret_cast<const unsigned char*>(_text.data() + at), n);
        if (got < 0) return std::nullopt;
        written += static_cast<size_t>(got);
    }
    out.resize(written - padding); // EVP_DecodeBlock counts padding as zero bytes
    return out;
}

std::optional<Cipher::Bytes> Cipher::AesCbcEncrypt(std::span<const uint8_t> _plain,
                                                   std::span<const uint8_t, 32> _key,
                                                   std::span<const uint8_t, 16> _iv) {
    return Aes(_plain, _key, _iv, true);
}

std::optional<Cipher::Bytes> Cipher::AesCbcDecrypt(std::span<const uint8_t> _cipher,
                                                   std::span<const uint8_t, 32> _key,
                                                   std::span<const uint8_t, 16> _iv) {
    if (_cipher.empty() || _cipher.size() % 16 != 0) return std::nullopt;
    return Aes(_cipher, _key, _iv, false);
}
