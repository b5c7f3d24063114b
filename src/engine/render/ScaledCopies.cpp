#include "engine/render/ScaledCopies.h"

#include <SDL.h>

#include "engine/render/Texture.h"

namespace engine {
namespace {
constexpr size_t SLOTS = 1024;            // a power of two
constexpr size_t MOST_USED = SLOTS * 3 / 4;
}  // namespace

bool ScaledCopies::HasOnlyHardAlpha(const Texture& texture, const RectI& area) {
    if (area.x < 0 || area.y < 0 || area.x + area.w > texture.Width() || area.y + area.h > texture.Height()) return false;
    const uint32_t* pixels = texture.Pixels().data();
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const uint32_t a = pixels[static_cast<size_t>(y) * texture.Width() + x] >> 24;
            if (a != 0 && a != 255) return false;
        }
    return true;
}

ScaledCopies::ScaledCopies(SDL_Renderer* renderer, size_t pixelBudget)
    : _renderer(renderer), _pixelBudget(pixelBudget), _slots(SLOTS) {}

ScaledCopies::~ScaledCopies() {
    for (Slot& s : _slots)
        if (s.copy) SDL_DestroyTexture(s.copy);
}

size_t ScaledCopies::Home(const Key& key) const {
    uint64_t h = 1469598103934665603ull;
    for (uint64_t v : {uint64_t(key.texture), uint64_t(key.version), uint64_t(key.mirrored), uint64_t(uint32_t(key.src.x)),
                       uint64_t(uint32_t(key.src.y)), uint64_t(uint32_t(key.src.w)), uint64_t(uint32_t(key.src.h)),
                       uint64_t(uint32_t(key.size.w)), uint64_t(uint32_t(key.size.h))})
        h = (h ^ v) * 1099511628211ull;
    // The mask keeps only the low ten bits, so higher bits are folded in first; the result is 0 to
    // 1023.
    return static_cast<size_t>(h ^ (h >> 29)) & (SLOTS - 1);
}

SDL_Texture* ScaledCopies::Find(const Key& key, SDL_Texture* source, const Texture& texture, const RectI& alphaArea,
                                bool anyAlpha) {
    if (!source || key.size.w <= 0 || key.size.h <= 0) return nullptr;
    const size_t pixels = static_cast<size_t>(key.size.w) * key.size.h;
    // With a budget of 1,000,000 pixels, a 500 by 500 draw still qualifies and a 501 by 500 draw
    // does not.
    if (pixels > _pixelBudget / 4) return nullptr;   // a few big images would push out everything else
    size_t i = Home(key);
    while (_slots[i].state != State::Empty && !(_slots[i].key == key)) i = (i + 1) & (SLOTS - 1);
    Slot* slot = &_slots[i];
    if (slot->state == State::Empty) {
        if (_used >= MOST_USED) {
            EvictLeastRecent(false);
            return nullptr;   // the table moved; the next draw of this key records it
        }
        // The pixel scan runs only when a key is recorded; its verdict stays in the slot's state.
        const bool usable = anyAlpha || HasOnlyHardAlpha(texture, alphaArea);
        *slot = Slot{key, nullptr, ++_clock, usable ? State::Seen : State::Refused};
        ++_used;
        return nullptr;
    }
    slot->lastUse = ++_clock;
    if (slot->state == State::Made) return slot->copy;
    if (slot->state == State::Refused) return nullptr;
    // Seen once before: worth a copy. Room is made first; eviction may move this slot.
    while (_pixelsHeld + pixels > _pixelBudget && EvictLeastRecent(true)) {}
    // Evicting with onlyCopies removes Made slots alone, so this Seen key is still in the table
    // and the search needs no test for an empty slot.
    i = Home(key);
    while (!(_slots[i].key == key)) i = (i + 1) & (SLOTS - 1);
    slot = &_slots[i];
    slot->copy = Make(key, source);
    if (!slot->copy) {
        // Remembering the failure keeps later draws from trying again while the slot lasts.
        slot->state = State::Refused;
        return nullptr;
    }
    slot->state = State::Made;
    _pixelsHeld += pixels;
    ++_copies;
    return slot->copy;
}

SDL_Texture* ScaledCopies::Make(const Key& key, SDL_Texture* source) {
    SDL_Texture* copy = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.size.w, key.size.h);
    if (!copy) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    // The stretch itself, unblended and unmodulated, exactly as SDL does it on the way to the screen.
    const SDL_Rect from{key.src.x, key.src.y, key.src.w, key.src.h};
    const SDL_Rect to{0, 0, key.size.w, key.size.h};
    // These settings stay on the source afterwards; DrawTexture sets its own once Find has
    // returned.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    // The copy is drawn only if the target switch worked; otherwise it would land on the current
    // target.
    const bool drawn = SDL_SetRenderTarget(_renderer, copy) == 0 && SDL_RenderCopy(_renderer, source, &from, &to) == 0;
    SDL_SetRenderTarget(_renderer, previous);
    if (!drawn) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return copy;
}

bool ScaledCopies::EvictLeastRecent(bool onlyCopies) {
    size_t oldest = SLOTS;
    for (size_t i = 0; i < SLOTS; ++i) {
        const Slot& s = _slots[i];
        if (s.state == State::Empty || (onlyCopies && s.state != State::Made)) continue;
        if (oldest == SLOTS || s.lastUse < _slots[oldest].lastUse) oldest = i;
    }
    if (oldest == SLOTS) return false;
    Erase(oldest);
    return true;
}

void ScaledCopies::Forget(uint32_t textureId) {
    // Erase may pull another entry of the same texture into slot i, so the slot is tested again
    // before moving on. An entry that wraps round from the table's start was already checked.
    for (size_t i = 0; i < SLOTS; ++i)
        while (_slots[i].state != State::Empty && _slots[i].key.texture == textureId) Erase(i);
}

void ScaledCopies::Erase(size_t index) {
    Slot& gone = _slots[index];
    if (gone.copy) {
        SDL_DestroyTexture(gone.copy);
        _pixelsHeld -= static_cast<size_t>(gone.key.size.w) * gone.key.size.h;
        --_copies;
    }
    gone = Slot{};
    --_used;
    // Later slots of the same probe run move back into the hole, so every key stays reachable
    // from its home slot without gaps.
    size_t hole = index;
    for (size_t j = (hole + 1) & (SLOTS - 1); _slots[j].state != State::Empty; j = (j + 1) & (SLOTS - 1)) {
        const size_t home = Home(_slots[j].key);
        // An entry may move only if its probe run passes the hole. With the hole at 5 and an entry
        // at 7, homes 4 and 5 move, while 6 and 7 stay, since a search starting there never visits
        // 5. The second case handles a run that wraps: with the hole at 1022 and an entry at 1,
        // home 1022 moves, while 1023 and 0 stay.
        const bool reachesHole = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
        if (reachesHole) {
            _slots[hole] = _slots[j];
            _slots[j] = Slot{};
            hole = j;
        }
    }
}

}  // namespace engine
