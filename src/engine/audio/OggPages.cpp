#include "engine/audio/OggPages.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr size_t HEADER_BYTES = 27;
constexpr uint8_t END_OF_STREAM = 0x04;

// Ogg's CRC-32: polynomial 0x04c11db7, no reflection, initial value and final xor 0.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

uint32_t PageCrc(std::string_view page) {
    const auto& table = CrcTable();
    uint32_t crc = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        // The checksum field itself counts as zeros.
        const uint8_t byte = (i >= 22 && i < 26) ? 0 : static_cast<uint8_t>(page[i]);
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

}  // namespace

std::string OggPagesProblem(std::string_view bytes) {
    if (bytes.size() < 4 || bytes.substr(0, 4) != "OggS") return "is not an Ogg file";
    size_t at = 0;
    for (long page = 1; at < bytes.size(); ++page) {
        const std::string where = " in page " + std::to_string(page);
        if (bytes.size() - at < HEADER_BYTES) return "is truncated" + where;
        if (bytes.substr(at, 4) != "OggS" || bytes[at + 4] != 0) return "has a damaged page " + std::to_string(page);
        const size_t segments = static_cast<uint8_t>(bytes[at + 26]);
        if (bytes.size() - at < HEADER_BYTES + segments) return "is truncated" + where;
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s) body += static_cast<uint8_t>(bytes[at + HEADER_BYTES + s]);
        const size_t length = HEADER_BYTES + segments + body;
        if (bytes.size() - at < length) return "is truncated" + where;
        const std::string_view pageBytes = bytes.substr(at, length);
        uint32_t stored = 0;
        for (int i = 3; i >= 0; --i) stored = (stored << 8) | static_cast<uint8_t>(pageBytes[22 + i]);
        if (PageCrc(pageBytes) != stored) return "has a damaged page " + std::to_string(page) + " (its checksum does not match)";
        at += length;
        const bool last = (static_cast<uint8_t>(pageBytes[5]) & END_OF_STREAM) != 0;
        if (last && at != bytes.size()) return "has data after its end of stream" + where;
        if (!last && at == bytes.size()) return "is truncated: its last page " + std::to_string(page) + " does not end the stream";
    }
    return "";
}

}  // namespace engine
