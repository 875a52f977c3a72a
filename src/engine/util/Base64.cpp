/*
 * Encodes bytes to padded Base64 text and decodes it back strictly. Both directions work through a
 * 24-bit group that holds three bytes or four 6-bit characters. The decoding table is built from
 * the encoding alphabet at compile time, so the two cannot disagree. Both public decoders share
 * one template and differ only in the container they fill.
 */
#include "engine/util/Base64.h"

#include <array>

namespace engine::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    // -1 marks characters outside the alphabet; 0 could not, as it is the value of 'A'.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> kReverse = MakeReverse();

template <class Out>
bool DecodeInto(std::string_view text, Out& out) {
    // Also guarantees that the four reads per group below stay inside the text.
    if (text.size() % 4 != 0) return false;
    out.reserve(text.size() / 4 * 3);
    for (size_t group = 0; group < text.size(); group += 4) {
        const bool last = group + 4 == text.size();
        // Padding is looked for only in the last group; elsewhere "=" is looked up like any
        // character and fails.
        int padding = 0;
        if (last) {
            if (text[group + 3] == '=') padding = text[group + 2] == '=' ? 2 : 1;
        }
        uint32_t bits = 0;
        for (int i = 0; i < 4 - padding; ++i) {
            const int8_t v = kReverse[static_cast<unsigned char>(text[group + i])];
            if (v < 0) return false;  // a bad character, or "=" before the end
            bits = (bits << 6) | static_cast<uint32_t>(v);
        }
        // Shifts a short group up to its full 24 bits, so the byte positions below are the same
        // for all groups. "TWE=" gives 0x4D6100, the bytes 4D 61; "TWF=" gives 0x4D6140 and is
        // refused for its nonzero low byte.
        bits <<= 6 * padding;
        // Non-canonical text: bits that the padding says are unused must be zero.
        if (padding == 1 && (bits & 0xFF) != 0) return false;
        if (padding == 2 && (bits & 0xFFFF) != 0) return false;
        out.push_back(static_cast<typename Out::value_type>((bits >> 16) & 0xFF));
        if (padding < 2) out.push_back(static_cast<typename Out::value_type>((bits >> 8) & 0xFF));
        if (padding < 1) out.push_back(static_cast<typename Out::value_type>(bits & 0xFF));
    }
    return true;
}

}  // namespace

std::string Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 3 <= size because size - 3 would wrap around for inputs shorter than three
    // bytes.
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t bits =
            (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | uint32_t{bytes[i + 2]};
        out += kAlphabet[(bits >> 18) & 63];
        out += kAlphabet[(bits >> 12) & 63];
        out += kAlphabet[(bits >> 6) & 63];
        out += kAlphabet[bits & 63];
    }
    const size_t rest = bytes.size() - i;
    // One byte fills two characters, with four zero bits at the end; two bytes fill three, with
    // two zero bits. The decoder insists on those zeros.
    if (rest == 1) {
        const uint32_t bits = uint32_t{bytes[i]} << 16;
        out += kAlphabet[(bits >> 18) & 63];
        out += kAlphabet[(bits >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t bits = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out += kAlphabet[(bits >> 18) & 63];
        out += kAlphabet[(bits >> 12) & 63];
        out += kAlphabet[(bits >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string Encode(std::string_view bytes) {
    return Encode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Decode(std::string_view text) {
    std::vector<uint8_t> out;
    // A failure may come after some groups were decoded; the partial output is dropped here.
    if (!DecodeInto(text, out)) return std::nullopt;
    return out;
}

std::optional<std::string> DecodeToString(std::string_view text) {
    std::string out;
    if (!DecodeInto(text, out)) return std::nullopt;
    return out;
}

}  // namespace engine::Base64
