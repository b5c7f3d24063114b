#pragma once
#include <cstdint>
#include <string>

#include "engine/gui/Graphic.h"
#include "engine/gui/TextAlignment.h"

namespace engine {

class Font;

// What every text widget is authored with: the text, its font, size and alignment.
class TextGraphic : public Graphic {
public:
    TextGraphic() { raycastTarget = false; }   // text never takes pointers from what lies below

    std::string text;
    std::string textKey;          // a key of the strings tables: the text follows the language
    const Font* font = nullptr;   // none: the game's default font
    float fontSize = 36;          // in canvas units, scaled with the canvas
    TextAlignment alignment = TextAlignment::MiddleCenter;

    void ReadFields(Fields& fields) override;

protected:
    // Takes the key's text again after a change of language: every frame, so that what reads the
    // text sees the new one, and before drawing, for a label drawn before its first frame.
    void FollowLanguage();
    void OnFrame() override { FollowLanguage(); }

private:
    uint32_t _stringsVersion = 0;
};

}  // namespace engine
