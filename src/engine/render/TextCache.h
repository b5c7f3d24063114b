#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Rect.h"

namespace engine {

class Font;
class Texture;

// One line of text rendered white into a texture, kept until the font, size or text changes
// (renderers tint it with the label's colour). One cache per label.
class TextCache {
public:
    TextCache();
    ~TextCache();

    // The rendered line; nullptr when there is no usable font or the text is empty.
    const Texture* Render(const Font* font, int pixelSize, std::string_view utf8);
    SizeI Size() const;   // of the last rendered line

private:
    const Font* _font = nullptr;
    int _pixelSize = 0;
    std::string _text;
    bool _valid = false;
    std::unique_ptr<Texture> _texture;
};

}  // namespace engine
