#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The flags Tiled keeps in the high bits of a global tile id.
constexpr uint32_t TILE_FLIPPED_HORIZONTALLY = 0x80000000u;
constexpr uint32_t TILE_FLIPPED_VERTICALLY = 0x40000000u;
constexpr uint32_t TILE_FLIPPED_DIAGONALLY = 0x20000000u;
constexpr uint32_t TILE_ROTATED_HEXAGONAL = 0x10000000u;
constexpr uint32_t TILE_FLAGS = 0xF0000000u;

// A layer's tile ids from its "data" as Tiled writes it for a finite map: a JSON array of ids,
// "csv" text, or "base64" of little-endian 32-bit ids, plain or compressed ("zlib", "gzip", "zstd").
// Exactly `count` ids, flags included; on failure nothing, and `problem` says what is wrong and
// `field` which field it is about.
std::optional<std::vector<uint32_t>> DecodeTileData(const nlohmann::json& data, std::string_view encoding,
                                                    std::string_view compression, size_t count, std::string& field,
                                                    std::string& problem);

// Bytes from base64 text (whitespace ignored); nothing when the text is not base64.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace engine
