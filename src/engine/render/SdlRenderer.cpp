#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/SurfaceBlend.h"

namespace engine {
namespace {
// Textures live in the format software surfaces and GPU renderers handle fastest.
constexpr Uint32 NATIVE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

SDL_Rect Snap(const RectF& r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool keepScaledCopies, SDL_Surface* surface) : _renderer(renderer) {
    Texture::AddObserver(this);
    // A GPU stretches and blends at no cost worth saving; only the software renderer keeps copies.
    SDL_RendererInfo info{};
    if (keepScaledCopies && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
        (info.flags & SDL_RENDERER_TARGETTEXTURE)) {
        if (surface && surface->format->format == NATIVE_FORMAT && !SDL_MUSTLOCK(surface)) _surface = surface;
        _scaledCopies = std::make_unique<ScaledCopies>(renderer, SCALED_COPY_PIXELS);
    }
}

struct SdlRenderer::KeptPicture {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* native = nullptr;
    std::unique_ptr<SdlRenderer> renderer;

    ~KeptPicture() {
        renderer.reset();
        if (native) SDL_DestroyRenderer(native);
        if (surface) SDL_FreeSurface(surface);
    }
};

Renderer* SdlRenderer::Picture(SizeI size) {
    if (!KeepsPictures() || size.w <= 0 || size.h <= 0) return nullptr;
    if (!_picture || _picture->surface->w != size.w || _picture->surface->h != size.h) {
        _picture.reset();
        auto picture = std::make_unique<KeptPicture>();
        picture->surface = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, NATIVE_FORMAT);
        if (!picture->surface) return nullptr;
        picture->native = SDL_CreateSoftwareRenderer(picture->surface);
        if (!picture->native) return nullptr;
        picture->renderer = std::make_unique<SdlRenderer>(picture->native, true, picture->surface);
        _picture = std::move(picture);
    }
    return _picture->renderer.get();
}

void SdlRenderer::ShowPicture(const RectI& shown, int fromX, int fromY, Color rest) {
    if (!_picture || !KeepsPictures()) return;
    SDL_Rect area{0, 0, _surface->w, _surface->h};
    const SDL_Rect wanted{shown.x, shown.y, shown.w, shown.h};
    SDL_Rect part{};
    const bool any = SDL_IntersectRect(&area, &wanted, &part) == SDL_TRUE;
    const SDL_Surface* from = _picture->surface;
    const int x = fromX + (part.x - shown.x), y = fromY + (part.y - shown.y);
    if (!any || x < 0 || y < 0 || x + part.w > from->w || y + part.h > from->h) {
        Clear(rest);
        return;
    }
    // The rest as Clear fills it: unblended.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, rest.r, rest.g, rest.b, rest.a);
    const SDL_Rect strips[4] = {{0, 0, area.w, part.y},
                                {0, part.y + part.h, area.w, area.h - part.y - part.h},
                                {0, part.y, part.x, part.h},
                                {part.x + part.w, part.y, area.w - part.x - part.w, part.h}};
    for (const SDL_Rect& strip : strips)
        if (strip.w > 0 && strip.h > 0) SDL_RenderFillRect(_renderer, &strip);
    SDL_RenderFlush(_renderer);
    const int stride = _surface->pitch / 4, fromStride = from->pitch / 4;
    for (int row = 0; row < part.h; ++row)
        std::memcpy(static_cast<uint32_t*>(_surface->pixels) + static_cast<size_t>(part.y + row) * stride + part.x,
                    static_cast<const uint32_t*>(from->pixels) + static_cast<size_t>(y + row) * fromStride + x,
                    static_cast<size_t>(part.w) * 4);
}

SdlRenderer::~SdlRenderer() {
    _picture.reset();
    Texture::RemoveObserver(this);
    _scaledCopies.reset();
    for (Upload& u : _uploads) Release(u);
}

void SdlRenderer::Release(Upload& upload) {
    if (upload.normal) SDL_DestroyTexture(upload.normal);
    if (upload.mirrored) SDL_DestroyTexture(upload.mirrored);
    upload = Upload{};
}

void SdlRenderer::TextureDestroyed(uint32_t id) {
    if (_scaledCopies) _scaledCopies->Forget(id);
    if (id < _uploads.size()) Release(_uploads[id]);
}

bool SdlRenderer::StretchesWhole(const SDL_Rect& to) const {
    // Without a clip or viewport, SDL stretches a draw that crosses the output's edge whole and
    // copies the part that shows; inside a clip it stretches only the part that shows, which can
    // pick other source pixels, so a copy is used only when nothing of the draw is clipped away.
    if (!_hasClip && !_hasViewport) return true;
    SDL_Rect area{0, 0, _hasViewport ? _viewport.w : 0, _hasViewport ? _viewport.h : 0};
    if (!_hasViewport) SDL_GetRendererOutputSize(_renderer, &area.w, &area.h);
    if (_hasClip) {
        const SDL_Rect clip = Snap(_clip);
        SDL_Rect both;
        if (!SDL_IntersectRect(&area, &clip, &both)) return false;
        area = both;
    }
    return to.x >= area.x && to.y >= area.y && to.x + to.w <= area.x + area.w && to.y + to.h <= area.y + area.h;
}

SizeI SdlRenderer::FullOutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {w, h};
}

SizeI SdlRenderer::OutputSize() const { return _hasViewport ? SizeI{_viewport.w, _viewport.h} : FullOutputSize(); }

void SdlRenderer::SetViewport(const RectI* viewport) {
    _hasViewport = viewport != nullptr;
    if (viewport) {
        _viewport = *viewport;
        SDL_Rect r{viewport->x, viewport->y, viewport->w, viewport->h};
        SDL_RenderSetViewport(_renderer, &r);
    } else {
        SDL_RenderSetViewport(_renderer, nullptr);
    }
    SetClip(nullptr);
}

void SdlRenderer::Clear(Color color) {
    // SDL clears the whole output regardless of the viewport: fill the viewport instead.
    const bool hadClip = _hasClip;
    const RectF clip = _clip;
    SetClip(nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    if (_hasViewport) {
        SDL_Rect all{0, 0, _viewport.w, _viewport.h};
        SDL_RenderFillRect(_renderer, &all);
    } else {
        SDL_RenderClear(_renderer);
    }
    SetClip(hadClip ? &clip : nullptr);
}

void SdlRenderer::FillRect(const RectF& dst, Color color) {
    const SDL_Rect r = Snap(dst);
    if (r.w <= 0 || r.h <= 0 || color.a == 0) return;
    if (color.a != 255 && _surface && !_hasClip && !_hasViewport && !SDL_GetRenderTarget(_renderer)) {
        // SDL blends a fill pixel by pixel (SDL_BlendFillRect) with the blitter's arithmetic.
        const SDL_Rect all{0, 0, _surface->w, _surface->h};
        SDL_Rect shown;
        if (!SDL_IntersectRect(&all, &r, &shown)) return;
        _stretchedRow.assign(static_cast<size_t>(shown.w),
                             uint32_t(color.a) << 24 | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b);
        SDL_RenderFlush(_renderer);
        const int stride = _surface->pitch / 4;
        SurfaceBlend::Draw(static_cast<uint32_t*>(_surface->pixels) + static_cast<size_t>(shown.y) * stride + shown.x, stride,
                           {_stretchedRow.data(), 0, SurfaceBlend::Order::Argb, false}, shown.w, shown.h, true, Color::White());
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(_renderer, &r);
}

void SdlRenderer::DrawTexture(const Texture& texture, const RectI& src, const RectF& dst, const DrawStyle& style) {
    const SDL_Rect to = Snap(dst);
    if (to.w <= 0 || to.h <= 0 || src.w <= 0 || src.h <= 0 || style.tint.a == 0) return;
    if (_surface && DrawOnSurface(texture, src, to, style)) return;
    SDL_Texture* native = Prepare(texture, style.flipX);
    if (!native) return;
    // The mirrored copy holds the image flipped, so the source rectangle flips with it.
    SDL_Rect from{style.flipX ? texture.Width() - src.x - src.w : src.x, src.y, src.w, src.h};
    const bool blend = !(style.opaque && style.tint.a == 255);
    if (_scaledCopies && (from.w != to.w || from.h != to.h) && !style.flipY && StretchesWhole(to)) {
        // A tint sends the stretched and the 1:1 draw alike through SDL's generic per-pixel routine,
        // the same arithmetic either way; untinted 1:1 blending rounds differently where alpha is
        // neither 0 nor 255.
        const bool anyAlpha = !blend || !(style.tint == Color::White());
        const ScaledCopies::Key key{texture.Id(), texture.Version(), style.flipX, {from.x, from.y, from.w, from.h}, {to.w, to.h}};
        if (SDL_Texture* copy = _scaledCopies->Find(key, native, texture, src, anyAlpha)) {
            native = copy;
            from = SDL_Rect{0, 0, to.w, to.h};
        }
    }
    SDL_SetTextureBlendMode(native, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(native, style.tint.r, style.tint.g, style.tint.b);
    SDL_SetTextureAlphaMod(native, style.tint.a);
    if (style.flipY) SDL_RenderCopyEx(_renderer, native, &from, &to, 0, nullptr, SDL_FLIP_VERTICAL);
    else SDL_RenderCopy(_renderer, native, &from, &to);
}

bool SdlRenderer::DrawOnSurface(const Texture& texture, const RectI& src, const SDL_Rect& at, const DrawStyle& style) {
    const bool stretched = src.w != at.w || src.h != at.h;
    const bool tinted = !(style.tint == Color::White());
    // SDL's own 1:1 untinted copies are as fast; a turned image it draws its own way.
    if ((!stretched && !tinted) || style.flipY || SDL_GetRenderTarget(_renderer)) return false;
    if (src.x < 0 || src.y < 0 || src.x + src.w > texture.Width() || src.y + src.h > texture.Height()) return false;
    const SDL_Rect to{at.x + (_hasViewport ? _viewport.x : 0), at.y + (_hasViewport ? _viewport.y : 0), at.w, at.h};
    const SDL_Rect all{0, 0, _surface->w, _surface->h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&all, &to, &shown)) return true;   // nothing of it on the surface
    // Inside a clip or a viewport SDL stretches only the part shown, picking other source pixels.
    if ((_hasClip || _hasViewport) && !StretchesWhole(at)) return false;
    const bool blend = !(style.opaque && style.tint.a == 255);
    // Across the surface's edge SDL stretches the whole image first and blends the part shown 1:1,
    // which rounds soft alpha its own way unless a tint sends it through the generic routine too.
    if (stretched && blend && !tinted && !SDL_RectEquals(&shown, &to) && !ScaledCopies::HasOnlyHardAlpha(texture, src)) return false;

    SDL_RenderFlush(_renderer);
    const int stride = _surface->pitch / 4;
    uint32_t* target = static_cast<uint32_t*>(_surface->pixels) + static_cast<size_t>(shown.y) * stride + shown.x;
    const int width = texture.Width();
    const uint32_t* pixels = texture.Pixels().data();
    // Column k of the draw shows source column src.x + k, or src.x + src.w - 1 - k mirrored.
    auto column = [&](int k) { return style.flipX ? src.x + src.w - 1 - k : src.x + k; };
    const int left = shown.x - to.x, top = shown.y - to.y;
    if (!stretched) {
        const SurfaceBlend::Source source{pixels + static_cast<size_t>(src.y + top) * width + column(left), width,
                                          SurfaceBlend::Order::Packed, style.flipX};
        SurfaceBlend::Draw(target, stride, source, shown.w, shown.h, blend, style.tint);
        return true;
    }
    // SDL's nearest-neighbour stepping (16.16 fixed point from the middle of the first step), one
    // stretched row for each source row, blended into every screen row that shows it.
    const uint32_t stepX = (static_cast<uint32_t>(src.w) << 16) / static_cast<uint32_t>(to.w);
    const uint32_t stepY = (static_cast<uint32_t>(src.h) << 16) / static_cast<uint32_t>(to.h);
    _columns.resize(static_cast<size_t>(shown.w));
    _stretchedRow.resize(static_cast<size_t>(shown.w));
    for (int k = 0; k < shown.w; ++k) _columns[k] = column(static_cast<int>((stepX / 2 + stepX * static_cast<uint32_t>(left + k)) >> 16));
    auto sourceRow = [&](int y) { return static_cast<int>((stepY / 2 + stepY * static_cast<uint32_t>(top + y)) >> 16); };
    for (int y = 0; y < shown.h;) {
        const int row = sourceRow(y);
        int rows = 1;
        while (y + rows < shown.h && sourceRow(y + rows) == row) ++rows;
        const uint32_t* from = pixels + static_cast<size_t>(src.y + row) * width;
        for (int k = 0; k < shown.w; ++k) {
            const uint32_t p = from[_columns[k]];
            _stretchedRow[k] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        }
        SurfaceBlend::Draw(target + static_cast<size_t>(y) * stride, stride, {_stretchedRow.data(), 0, SurfaceBlend::Order::Argb, false},
                           shown.w, rows, blend, style.tint);
        y += rows;
    }
    return true;
}

SDL_Texture* SdlRenderer::Prepare(const Texture& texture, bool mirrored) {
    const uint32_t id = texture.Id();
    if (id >= _uploads.size()) _uploads.resize(id + 1);
    Upload& u = _uploads[id];
    if (u.version != texture.Version()) {
        if (u.w != texture.Width() || u.h != texture.Height()) Release(u);
        if (u.normal) Fill(u.normal, texture, false);
        if (u.mirrored) Fill(u.mirrored, texture, true);
        u.version = texture.Version();
        u.w = texture.Width();
        u.h = texture.Height();
    }
    SDL_Texture*& native = mirrored ? u.mirrored : u.normal;
    if (!native) native = Create(texture, mirrored);
    return native;
}

SDL_Texture* SdlRenderer::Create(const Texture& texture, bool mirrored) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    SDL_Texture* native =
        SDL_CreateTexture(_renderer, NATIVE_FORMAT, SDL_TEXTUREACCESS_STATIC, texture.Width(), texture.Height());
    if (!native) return nullptr;
    SDL_SetTextureScaleMode(native, SDL_ScaleModeNearest);
    Fill(native, texture, mirrored);
    return native;
}

void SdlRenderer::Fill(SDL_Texture* target, const Texture& texture, bool mirrored) {
    const int w = texture.Width(), h = texture.Height();
    const std::vector<uint32_t>& pixels = texture.Pixels();
    _scratch.resize(pixels.size());
    // Red in the low byte (our packing) to blue in the low byte (the native format), row by row,
    // mirrored when asked.
    for (int y = 0; y < h; ++y) {
        const uint32_t* from = pixels.data() + static_cast<size_t>(y) * w;
        uint32_t* to = _scratch.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = from[mirrored ? w - 1 - x : x];
            to[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        }
    }
    SDL_UpdateTexture(target, nullptr, _scratch.data(), w * 4);
}

void SdlRenderer::SetClip(const RectF* clip) {
    _hasClip = clip != nullptr;
    if (clip) {
        _clip = *clip;
        SDL_Rect r = Snap(*clip);
        r.w = std::max(r.w, 0);
        r.h = std::max(r.h, 0);
        // SDL treats an empty clip rectangle as no clip at all: clip to a pixel off the output instead.
        if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};
        SDL_RenderSetClipRect(_renderer, &r);
    } else {
        SDL_RenderSetClipRect(_renderer, nullptr);
    }
}

RectF SdlRenderer::Clip() const {
    if (_hasClip) return _clip;
    const SizeI size = OutputSize();
    return RectF{0, 0, float(size.w), float(size.h)};
}

}  // namespace engine
