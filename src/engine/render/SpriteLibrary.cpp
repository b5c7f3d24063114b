#include "engine/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>
#include <memory>

#include "engine/render/PixelArt.h"
#include "engine/render/Texture.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Content.h"

namespace engine {
namespace {

struct PngImage {
    std::unique_ptr<Texture> texture;
    Sprite sprite;
};

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

const Sprite& LoadPng(const std::string& file) {
    static std::map<std::string, PngImage, std::less<>> images;
    if (auto it = images.find(file); it != images.end()) return it->second.sprite;
    const std::string bytes = Content::ReadText(file, IMAGE_FILE_LIMIT);
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!loaded) throw ContentError(file, "", "", std::string("cannot be read as a PNG image: ") + IMG_GetError());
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

const Sprite& SpriteLibrary::Get(std::string_view reference) {
    static const bool pixelArtKnown = (AssetLibrary::Register<PixelArt>("PixelArt"), true);
    (void)pixelArtKnown;
    const std::string ref(reference);
    const size_t hash = reference.find('#');
    if (hash == std::string_view::npos) {
        if (EndsWith(reference, ".png")) return LoadPng(ref);
        throw ContentError("sprite reference '" + ref + "': expected \"file#sprite\", \"file#sprite:palette\" or \"file.png\"");
    }
    const std::string file(reference.substr(0, hash));
    std::string_view rest = reference.substr(hash + 1);
    const size_t colon = rest.find(':');
    const std::string_view sprite = rest.substr(0, colon);
    const std::string_view palette = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (file.empty() || sprite.empty() || (colon != std::string_view::npos && palette.empty()))
        throw ContentError("sprite reference '" + ref + "': expected \"file#sprite\" or \"file#sprite:palette\"");
    const PixelArt& art = AssetLibrary::Load<PixelArt>(file);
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
        out = &SpriteLibrary::Get(v.get<std::string>());
    } catch (const ContentError& e) {
        f.Fail(name, e.what());
    }
}

}  // namespace engine
