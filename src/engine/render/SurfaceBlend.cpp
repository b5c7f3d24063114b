#include "engine/render/SurfaceBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// x / 255 for every x up to 255 * 255, without a division.
inline uint32_t DivideBy255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// SDL's generic blitter (SDL_blit_auto.c) modulates every channel when any tint channel is not 255
// and premultiplies only below full alpha; multiplying by 255 and dividing by 255 changes nothing,
// so doing both always gives its result in every case.
template <bool BLEND>
inline uint32_t OnePixel(uint32_t s, uint32_t d, Color tint) {
    uint32_t r = DivideBy255(((s >> 16) & 0xFF) * tint.r);
    uint32_t g = DivideBy255(((s >> 8) & 0xFF) * tint.g);
    uint32_t b = DivideBy255((s & 0xFF) * tint.b);
    const uint32_t a = DivideBy255((s >> 24) * tint.a);
    if constexpr (!BLEND) return a << 24 | r << 16 | g << 8 | b;
    const uint32_t keep = 255 - a;
    r = DivideBy255(r * a) + DivideBy255(((d >> 16) & 0xFF) * keep);
    g = DivideBy255(g * a) + DivideBy255(((d >> 8) & 0xFF) * keep);
    b = DivideBy255(b * a) + DivideBy255((d & 0xFF) * keep);
    const uint32_t da = a + DivideBy255((d >> 24) * keep);
    return da << 24 | r << 16 | g << 8 | b;
}

// Red and blue trade places: Color::Packed to ARGB and back.
inline uint32_t SwapRedBlue(uint32_t p) { return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu); }

#if defined(__SSE2__)
// The same arithmetic on four pixels at once, a channel in each 16-bit lane.
inline __m128i DivideBy255(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

template <bool BLEND>
inline __m128i TwoPixels(__m128i s, __m128i d, __m128i tint) {
    // s, d: two pixels, channels B G R A in lanes 0-3 and 4-7.
    s = DivideBy255(_mm_mullo_epi16(s, tint));
    if constexpr (!BLEND) return s;
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // Colours premultiplied by alpha, alpha itself kept.
    const __m128i factor = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(DivideBy255(_mm_mullo_epi16(s, factor)), DivideBy255(_mm_mullo_epi16(d, keep)));
}

template <bool BLEND>
inline __m128i FourPixels(__m128i s, __m128i d, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = TwoPixels<BLEND>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint);
    const __m128i hi = TwoPixels<BLEND>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint);
    return _mm_packus_epi16(lo, hi);
}

inline __m128i SwapRedBlue(__m128i p) {
    const __m128i greenAlpha = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i red = _mm_and_si128(p, _mm_set1_epi32(0xFF)), blue = _mm_and_si128(_mm_srli_epi32(p, 16), _mm_set1_epi32(0xFF));
    return _mm_or_si128(_mm_and_si128(p, greenAlpha), _mm_or_si128(_mm_slli_epi32(red, 16), blue));
}
#endif

template <SurfaceBlend::Order ORDER, bool BLEND, bool MIRRORED>
void DrawRows(uint32_t* target, int targetStride, const SurfaceBlend::Source& source, int w, int h, Color tint) {
    constexpr bool PACKED = ORDER == SurfaceBlend::Order::Packed;
    for (int y = 0; y < h; ++y) {
        const uint32_t* from = source.pixels + static_cast<long>(y) * source.stride;
        uint32_t* to = target + static_cast<long>(y) * targetStride;
        int x = 0;
#if defined(__SSE2__)
        const __m128i tints = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
        const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const bool white = tint == Color::White();
        for (; x + 4 <= w; x += 4) {
            __m128i s = MIRRORED ? _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from - x - 3)), 0x1B)
                                 : _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            if constexpr (PACKED) s = SwapRedBlue(s);
            if constexpr (BLEND) {
                // Most of a sprite is wholly clear or wholly solid: nothing to do, or a copy.
                const int solid = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), alphaMask));
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), _mm_setzero_si128())) == 0xFFFF) continue;
                if (solid == 0xFFFF && white) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), s);
                    continue;
                }
            }
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), FourPixels<BLEND>(s, d, tints));
        }
#endif
        for (; x < w; ++x) {
            uint32_t s = MIRRORED ? from[-x] : from[x];
            if constexpr (PACKED) s = SwapRedBlue(s);
            to[x] = OnePixel<BLEND>(s, to[x], tint);
        }
    }
}

template <SurfaceBlend::Order ORDER>
void DrawInOrder(uint32_t* target, int targetStride, const SurfaceBlend::Source& source, int w, int h, bool blend,
                 Color tint) {
    if (blend) {
        if (source.mirrored) DrawRows<ORDER, true, true>(target, targetStride, source, w, h, tint);
        else DrawRows<ORDER, true, false>(target, targetStride, source, w, h, tint);
    } else {
        if (source.mirrored) DrawRows<ORDER, false, true>(target, targetStride, source, w, h, tint);
        else DrawRows<ORDER, false, false>(target, targetStride, source, w, h, tint);
    }
}

}  // namespace

void SurfaceBlend::Draw(uint32_t* target, int targetStride, const Source& source, int w, int h, bool blend, Color tint) {
    if (w <= 0 || h <= 0) return;
    if (!blend && tint == Color::White() && source.order == Order::Argb && !source.mirrored) {
        for (int y = 0; y < h; ++y)
            std::memcpy(target + static_cast<long>(y) * targetStride, source.pixels + static_cast<long>(y) * source.stride,
                        static_cast<size_t>(w) * 4);
        return;
    }
    if (source.order == Order::Argb) DrawInOrder<Order::Argb>(target, targetStride, source, w, h, blend, tint);
    else DrawInOrder<Order::Packed>(target, targetStride, source, w, h, blend, tint);
}

}  // namespace engine
