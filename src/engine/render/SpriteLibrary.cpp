#include "engine/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>
#include <memory>

#include "engine/log/CaughtStderr.h"
#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/render/PixelArt.h"
#include "engine/render/Texture.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Content.h"
#include "engine/scene/EngineContext.h"

namespace engine {
namespace {

// Owns the texture its sprite points to. The texture sits on the heap, so moving a PngImage into
// the cache leaves sprite.texture valid.
struct PngImage {
    std::unique_ptr<Texture> texture;
    Sprite sprite;
};

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Needs at least at + 4 bytes. Bytes 00 00 01 00 give 256; the cast to uint8_t keeps a byte of
// 0x80 or above from being sign-extended over the higher bits.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// A PNG states its size in its first chunk, and a file of a few dozen bytes can claim gigabytes of
// pixels: the decoder would set them all aside before finding the data missing. So the size is
// checked before anything is decoded.
void CheckPngHeader(const std::string& bytes, const std::string& file) {
    static constexpr char SIGNATURE[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the signature, the chunk's length and type, then the width at 16 and the
    // height at 20, so both reads below stay inside the string.
    if (bytes.size() < 24 || bytes.compare(0, 8, SIGNATURE, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        throw ContentError(file, "", "", "is not a PNG image");
    const uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
    const uint32_t most = SpriteLibrary::MAX_IMAGE_SIDE;
    if (width > most || height > most)
        throw ContentError(file, "", "", "is " + std::to_string(width) + " x " + std::to_string(height) +
                                             " pixels, more than the " + std::to_string(most) + " x " +
                                             std::to_string(most) + " an image may be");
}

// libpng prints its errors and warnings itself ("libpng error: IDAT: incorrect header check"): they
// go to the log at info level, and the last error, without the library's prefix, is the reason.
std::string ImageLibraryReason(const std::string& printed, const std::string& file) {
    std::string reason;
    size_t start = 0;
    while (start < printed.size()) {
        size_t end = printed.find('\n', start);
        if (end == std::string::npos) end = printed.size();
        std::string line = printed.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        Log::Info(file + ": the image library says: " + Excerpt(line));
        constexpr std::string_view ERROR_PREFIX = "libpng error: ";
        if (line.starts_with(ERROR_PREFIX)) reason = Excerpt(line.substr(ERROR_PREFIX.size()));
    }
    return reason;
}

// The decoded PNG images of a context.
struct PngImages {
    std::map<std::string, PngImage, std::less<>> images;
};

const Sprite& LoadPng(EngineContext& context, const std::string& file) {
    auto& images = context.Cache<PngImages>().images;
    if (auto it = images.find(file); it != images.end()) return it->second.sprite;
    const std::string bytes = Content::ReadText(file, IMAGE_FILE_LIMIT);
    CheckPngHeader(bytes, file);
    CaughtStderr libraryLines;
    SDL_Surface* loaded = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG");
    const std::string said = ImageLibraryReason(libraryLines.Release(), file);
    if (!loaded)
        throw ContentError(file, "", "", "cannot be read as a PNG image: " + (said.empty() ? std::string(IMG_GetError()) : said));
    SDL_Surface* packed = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!packed) throw ContentError(file, "", "", std::string("cannot be converted: ") + SDL_GetError());
    PngImage image;
    image.texture = std::make_unique<Texture>(packed->w, packed->h);
    bool opaque = true;
    for (int y = 0; y < packed->h; ++y) {
        uint32_t* row = image.texture->MutablePixels() + static_cast<size_t>(y) * packed->w;
        std::memcpy(row, static_cast<const uint8_t*>(packed->pixels) + static_cast<size_t>(y) * packed->pitch,
                    static_cast<size_t>(packed->w) * 4);
        for (int x = 0; x < packed->w; ++x) opaque = opaque && (row[x] >> 24) == 255;
    }
    image.texture->MarkChanged();
    image.sprite.texture = image.texture.get();
    image.sprite.rect = {0, 0, packed->w, packed->h};
    image.sprite.pixelsPerUnit = SpriteLibrary::PNG_PIXELS_PER_UNIT;
    image.sprite.opaque = opaque;
    image.sprite.reference = file;
    SDL_FreeSurface(packed);
    return images.emplace(file, std::move(image)).first->second.sprite;
}

}  // namespace

const Sprite& SpriteLibrary::Get(EngineContext& context, std::string_view reference) {
    static const bool pixelArtKnown = (AssetLibrary::Register<PixelArt>("PixelArt"), true);
    (void)pixelArtKnown;
    const std::string ref(reference);
    const size_t hash = reference.find('#');
    if (hash == std::string_view::npos) {
        if (EndsWith(reference, ".png")) return LoadPng(context, ref);
        throw ContentError("sprite reference '" + ref + "': expected \"file#sprite\", \"file#sprite:palette\" or \"file.png\"");
    }
    const std::string file(reference.substr(0, hash));
    std::string_view rest = reference.substr(hash + 1);
    const size_t colon = rest.find(':');
    const std::string_view sprite = rest.substr(0, colon);
    const std::string_view palette = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (file.empty() || sprite.empty() || (colon != std::string_view::npos && palette.empty()))
        throw ContentError("sprite reference '" + ref + "': expected \"file#sprite\" or \"file#sprite:palette\"");
    const PixelArt& art = context.Assets().Load<PixelArt>(file);
    const Sprite* found = art.Find(sprite, palette);
    if (found) return *found;
    if (!art.Find(sprite)) throw ContentError(file, "", "", "no sprite '" + std::string(sprite) + "'");
    throw ContentError(file, "", "", "no palette '" + std::string(palette) + "' for sprite '" + std::string(sprite) + "'");
}

void FieldCodec<const Sprite*>::Read(Fields& f, const nlohmann::json& v, const Sprite*& out, std::string_view name) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) f.Fail(name, "expected a sprite reference \"file#sprite\"");
    try {
        out = &SpriteLibrary::Get(f.Context(name), v.get<std::string>());
    } catch (const ContentError& e) {
        f.Fail(name, e.what());
    }
}

}  // namespace engine
