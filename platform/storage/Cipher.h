#pragma once
// Base64 and AES-256-CBC for files the game keeps on the device. Both come from OpenSSL's
// libcrypto; nothing here is home-made crypto. Every function returns its own buffer; none keeps
// a reference to its input.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Cipher {
using Bytes = std::vector<uint8_t>;

/// Standard Base64 (A-Z a-z 0-9 + /), "=" padding, no line breaks.
std::string Base64Encode(std::span<const uint8_t> _bytes);

/// The bytes of strict Base64 text, or none: a length that is not a multiple of 4, any character
/// outside the alphabet (spaces and line breaks too), "=" anywhere but the last one or two places,
/// or stray bits in the last character all give none. Empty text gives no bytes.
std::optional<Bytes> Base64Decode(std::string_view _text);

/// AES-256 in CBC mode with PKCS#7 padding: n bytes give 16 * (n / 16 + 1) bytes. None only when
/// the library fails (out of memory).
std::optional<Bytes> AesCbcEncrypt(std::span<const uint8_t> _plain, std::span<const uint8_t, 32> _key,
                                   std::span<const uint8_t, 16> _iv);

/// The plain bytes, or none when the length is zero or not a multiple of 16, or the padding is
/// wrong. A wrong key almost always shows as wrong padding (rarely, about 1 in 256, it yields
/// garbage instead); a wrong IV garbles only the first 16 bytes. Callers that must tell need a
/// check of their own on the content (the save file's JSON parse).
std::optional<Bytes> AesCbcDecrypt(std::span<const uint8_t> _cipher, std::span<const uint8_t, 32> _key,
                                   std::span<const uint8_t, 16> _iv);
} // namespace Cipher
