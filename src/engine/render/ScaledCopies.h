#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// Images the software renderer keeps already stretched to the size they are drawn at. SDL's
// software renderer blends a stretched image through a generic routine that costs about six times
// its 1:1 blended copy; an image stretched once and then copied 1:1 puts the same pixels on the
// screen whenever the blend cannot tell the two apart: the image is copied without blending, a
// tint modulates it (both draws then take the same generic routine), or its alpha is only ever 0
// or 255. The caller decides that a draw may use a copy; this class decides which copies are
// worth keeping.
class ScaledCopies {
public:
    struct Key {
        uint32_t texture = 0;     // Texture::Id
        uint32_t version = 0;     // Texture::Version: a changed image is a new key
        bool mirrored = false;    // stretched from the mirrored upload
        RectI src;                // in the uploaded image's pixels
        SizeI size;               // the size it is drawn at
        constexpr bool operator==(const Key&) const = default;
    };

    // Copies together hold at most `pixelBudget` pixels; the least recently drawn go first.
    ScaledCopies(SDL_Renderer* renderer, size_t pixelBudget);
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The stretched copy to draw 1:1 for `key`, or none: the draw then stretches `source` itself.
    // A copy is made the second time a key is asked for, so a size that changes every frame (a
    // tween) never makes one. Unless `anyAlpha`, only a source area whose alpha is 0 or 255 gets
    // one; `alphaArea` is that area in `texture`'s own pixels.
    SDL_Texture* Find(const Key& key, SDL_Texture* source, const Texture& texture, const RectI& alphaArea, bool anyAlpha);
    // Drops every copy of a texture (its id is about to be reused).
    void Forget(uint32_t textureId);

    size_t PixelsHeld() const { return _pixelsHeld; }
    // Whether every pixel of the area is either fully transparent or fully opaque (false outside the texture).
    static bool HasOnlyHardAlpha(const Texture& texture, const RectI& area);
    int CopiesHeld() const { return _copies; }

private:
    enum class State : uint8_t { Empty, Seen, Made, Refused };
    struct Slot {
        Key key;
        SDL_Texture* copy = nullptr;
        uint64_t lastUse = 0;
        State state = State::Empty;
    };
    size_t Home(const Key& key) const;
    void Erase(size_t index);
    bool EvictLeastRecent(bool onlyCopies);
    SDL_Texture* Make(const Key& key, SDL_Texture* source);

    SDL_Renderer* _renderer;
    size_t _pixelBudget;
    std::vector<Slot> _slots;   // open addressing, linear probing; never more than 3/4 full
    size_t _used = 0;
    size_t _pixelsHeld = 0;
    int _copies = 0;
    uint64_t _clock = 0;
};

}  // namespace engine
