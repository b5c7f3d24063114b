#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

TextCache::TextCache() = default;
TextCache::~TextCache() = default;

const Texture* TextCache::Render(const Font* font, int pixelSize, std::string_view utf8) {
    if (font == _font && pixelSize == _pixelSize && utf8 == _text) return _valid ? _texture.get() : nullptr;
    _font = font;
    _pixelSize = pixelSize;
    _text.assign(utf8);
    _valid = false;
    // A text the font lacks glyphs for is drawn whole with an installed font that has them.
    const Font* drawn = Font::Covering(font, _text);
    auto* face = drawn ? static_cast<TTF_Font*>(drawn->NativeFace(pixelSize)) : nullptr;
    if (!face || _text.empty()) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, _text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* packed = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!packed) return nullptr;
    if (!_texture) _texture = std::make_unique<Texture>(packed->w, packed->h);
    else _texture->Resize(packed->w, packed->h);
    for (int y = 0; y < packed->h; ++y)
        std::memcpy(_texture->MutablePixels() + static_cast<size_t>(y) * packed->w,
                    static_cast<const uint8_t*>(packed->pixels) + static_cast<size_t>(y) * packed->pitch,
                    static_cast<size_t>(packed->w) * 4);
    SDL_FreeSurface(packed);
    _texture->MarkChanged();
    _valid = true;
    return _texture.get();
}

SizeI TextCache::Size() const { return _valid ? _texture->Size() : SizeI{}; }

}  // namespace engine
