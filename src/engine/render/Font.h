#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Rect.h"
#include "engine/scene/Fields.h"

namespace engine {

class EngineContext;

// A typeface in a font file (TrueType, OpenType, or one face of a collection). Sizes open lazily,
// in pixels. A font that cannot be opened measures as empty and draws nothing.
class Font {
public:
    Font(std::string path, int faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return _path; }
    int FaceIndex() const { return _faceIndex; }
    bool Usable() const;                                     // the file opens as a font
    bool Covers(std::string_view utf8) const;                // every character of the text has a glyph
    SizeI Measure(int pixelSize, std::string_view utf8) const;   // of one rendered line
    int LineHeight(int pixelSize) const;

    // The context's font: the file named by SetDefaultFile, else the font the content folder ships,
    // else an installed font that covers the game's own text (Chinese included). None, after one
    // log line, when no font is usable.
    static const Font* Default(EngineContext& context);
    static void SetDefaultFile(EngineContext& context, std::string path, int faceIndex = 0);   // "" the shipped font
    // Makes a font file, or with fontconfig an installed family, the default; what is wrong with
    // it ("cannot be read: ...", "is not a font: ...") when it is neither, and then nothing changes.
    static std::string UseFileOrFamily(EngineContext& context, const std::string& fileOrFamily);
    // The font to draw `utf8` with: `font` when it has every glyph, else an installed font that
    // has them all (found once per font and set of missing characters), else `font` (its missing
    // glyphs draw as boxes).
    static const Font* Covering(const Font* font, std::string_view utf8);
    static constexpr const char* SHIPPED = "fonts/NotoSansCJKsc-Bold-subset.otf";   // in the content folder
    static constexpr const char* GAME_TEXT = "关卡 1-";     // text every default font must cover

    // The native face at a size, for the text cache; nullptr when unusable.
    void* NativeFace(int pixelSize) const;

private:
    struct Impl;
    std::string _path;
    int _faceIndex;
    std::unique_ptr<Impl> _impl;
};

// A font field: "default" for the context's font, or a font file relative to the content folder,
// loaded once per context.
template <>
struct FieldCodec<const Font*> {
    static void Read(Fields& f, const nlohmann::json& v, const Font*& out, std::string_view name);
};

}  // namespace engine
