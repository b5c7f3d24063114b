#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace engine {

// An image kept in memory as packed colours (Color::Packed). Renderers upload it on first use
// and again whenever its version changes; it is forgotten by every renderer when destroyed.
class Texture {
public:
    Texture(int width, int height);   // fully transparent
    Texture(int width, int height, std::vector<uint32_t> pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    SizeI Size() const { return {_width, _height}; }
    const std::vector<uint32_t>& Pixels() const { return _pixels; }
    Color At(int x, int y) const { return Color::Unpack(_pixels[static_cast<size_t>(y) * _width + x]); }

    // Writing pixels: call MarkChanged when done so that renderers upload the new image.
    uint32_t* MutablePixels() { return _pixels.data(); }
    void Resize(int width, int height);   // keeps the buffer's capacity; pixels become transparent
    void MarkChanged() { ++_version; }

    uint32_t Id() const { return _id; }          // small and reused after destruction
    uint32_t Version() const { return _version; }

    // Renderers that cache uploads by id listen for destruction.
    class Observer {
    public:
        virtual void TextureDestroyed(uint32_t id) = 0;

    protected:
        virtual ~Observer() = default;
    };
    static void AddObserver(Observer* observer);
    static void RemoveObserver(Observer* observer);

private:
    int _width;
    int _height;
    std::vector<uint32_t> _pixels;
    uint32_t _id;
    uint32_t _version = 1;
};

}  // namespace engine
