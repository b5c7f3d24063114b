/*
 * Opens font files through SDL_ttf, one face per pixel size, and chooses the game's default font.
 * Usable, Covers, Measure and LineHeight all go through NativeFace, which opens a face on first
 * request and remembers failure. Default tries the configured file first and then the installed
 * fonts that fontconfig lists, and keeps the answer until SetDefaultFile changes the setting.
 * Fonts named by fields are kept in a separate cache, by path.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Utf8.h"
#include "engine/scene/Content.h"

namespace engine {
namespace {

// The static runs the initialisation once and keeps its result, so a failed start is not tried
// again.
bool EnsureTtf() {
    static bool ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    return ready;
}

constexpr int PROBE_SIZE = 16;   // glyph coverage does not depend on the size

struct DefaultFont {
    std::string configuredFile;
    bool resolved = false;
    std::unique_ptr<Font> font;
};
DefaultFont& GetDefault() {
    static DefaultFont state;
    return state;
}

// Installed fonts, best match first, that claim the characters of `utf8`.
std::vector<std::pair<std::string, int>> InstalledFontsCovering(std::string_view utf8) {
    std::vector<std::pair<std::string, int>> found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcCharSet* chars = FcCharSetCreate();
    for (char32_t c : DecodeUtf8(utf8)) FcCharSetAddChar(chars, c);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // FcFalse turns trimming off: the list keeps fonts that add no characters beyond those before
    // them, and each one can be tested for the full text.
    if (FcFontSet* set = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            FcCharSet* has = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch) continue;
            // Sorting only ranks fonts by closeness, so a font that lacks some of the characters
            // can still be in the list.
            if (!FcCharSetIsSubset(chars, has)) continue;
            // The file name belongs to the pattern in the set, so it is copied into a string
            // before the set is destroyed.
            found.emplace_back(reinterpret_cast<const char*>(file), index);
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    FcCharSetDestroy(chars);
    FcConfigDestroy(config);
    return found;
}

std::unique_ptr<Font> FindDefaultFont(const std::string& configuredFile) {
    if (!configuredFile.empty()) {
        auto font = std::make_unique<Font>(configuredFile);
        if (font->Usable()) {
            // A configured file wins even with glyphs missing; only one that cannot be opened
            // gives way to the installed fonts.
            if (!font->Covers(Font::GAME_TEXT))
                Log::Warning("Font '" + configuredFile + "' lacks glyphs of the game's text \"" + Font::GAME_TEXT +
                             "\": some characters show as boxes");
            return font;
        }
        Log::Warning("Font '" + configuredFile + "' cannot be opened (" + TTF_GetError() +
                     "): looking for an installed font instead");
    }
    for (auto& [file, index] : InstalledFontsCovering(Font::GAME_TEXT)) {
        auto font = std::make_unique<Font>(file, index);
        // The coverage that fontconfig reports is checked again on the opened face, as that is the
        // one that draws. The first font that passes is taken, which keeps the best-match order.
        if (font->Usable() && font->Covers(Font::GAME_TEXT)) return font;
    }
    Log::Error(std::string("No usable font covers the game's text \"") + Font::GAME_TEXT +
               "\" (install fonts-wqy-microhei or name a font file with --font): text is not drawn");
    return nullptr;
}

}  // namespace

struct Font::Impl {
    std::vector<std::pair<int, TTF_Font*>> faces;   // by pixel size, opened on first use
    bool failed = false;
    ~Impl() {
        for (auto& [size, face] : faces) TTF_CloseFont(face);
    }
};

Font::Font(std::string path, int faceIndex) : _path(std::move(path)), _faceIndex(faceIndex), _impl(std::make_unique<Impl>()) {}
Font::~Font() = default;

void* Font::NativeFace(int pixelSize) const {
    // One failure at any size marks the whole font as failed, so a bad file is not opened again
    // for each measurement or frame. A size of 0 or less returns nothing but leaves the font
    // usable.
    if (_impl->failed || pixelSize <= 0) return nullptr;
    for (auto& [size, face] : _impl->faces)
        if (size == pixelSize) return face;
    if (!EnsureTtf()) {
        _impl->failed = true;
        return nullptr;
    }
    // The font library would wait on a pipe and read a device without end; the reason goes where
    // its own errors go.
    if (const std::string problem = FileProblem(_path, FONT_FILE_LIMIT); !problem.empty()) {
        TTF_SetError("%s", problem.c_str());
        _impl->failed = true;
        return nullptr;
    }
    TTF_Font* face = TTF_OpenFontIndex(_path.c_str(), pixelSize, _faceIndex);
    if (!face) {
        _impl->failed = true;
        return nullptr;
    }
    _impl->faces.emplace_back(pixelSize, face);
    return face;
}

bool Font::Usable() const { return NativeFace(PROBE_SIZE) != nullptr; }

bool Font::Covers(std::string_view utf8) const {
    auto* face = static_cast<TTF_Font*>(NativeFace(PROBE_SIZE));
    if (!face) return false;
    // A space draws nothing, so a font without a glyph for it still counts as covering the text.
    for (char32_t c : DecodeUtf8(utf8))
        if (c != U' ' && !TTF_GlyphIsProvided32(face, c)) return false;
    return true;
}

SizeI Font::Measure(int pixelSize, std::string_view utf8) const {
    auto* face = static_cast<TTF_Font*>(NativeFace(pixelSize));
    if (!face || utf8.empty()) return {};
    int w = 0, h = 0;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    const std::string text(utf8);
    if (TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0) return {};
    return {w, h};
}

int Font::LineHeight(int pixelSize) const {
    auto* face = static_cast<TTF_Font*>(NativeFace(pixelSize));
    return face ? TTF_FontLineSkip(face) : 0;
}

const Font* Font::Default() {
    DefaultFont& d = GetDefault();
    if (!d.resolved) {
        // Set before the search, and kept when it finds nothing, so the slow scan and its log
        // lines happen once per setting.
        d.resolved = true;
        d.font = FindDefaultFont(d.configuredFile);
    }
    return d.font.get();
}

void Font::SetDefaultFile(std::string path) {
    DefaultFont& d = GetDefault();
    d.configuredFile = std::move(path);
    d.resolved = false;
    // Destroys the current default font, so a pointer obtained earlier from Default must not be
    // used after this call. The next call to Default searches again.
    d.font.reset();
}

void FieldCodec<const Font*>::Read(Fields& f, const nlohmann::json& v, const Font*& out, std::string_view name) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) f.Fail(name, "expected \"default\" or the path of a font file");
    const std::string path = v.get<std::string>();
    if (path == "default") {
        // This may be null when no usable font was found; unlike a named file, that does not fail
        // the field.
        out = Font::Default();
        return;
    }
    // Fields that name the same path share one Font. The map owns it for the rest of the run, so
    // the pointers given out stay valid.
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> loaded;
    auto it = loaded.find(path);
    if (it == loaded.end()) {
        if (const std::string problem = Content::PathProblem(path); !problem.empty())
            f.Fail(name, "font file '" + path + "' " + problem);
        auto font = std::make_unique<Font>(Content::Resolve(path).string());
        // Checked before the font enters the map, so the cache holds only fonts that opened.
        if (!font->Usable()) f.Fail(name, "font file '" + path + "' cannot be opened: " + TTF_GetError());
        it = loaded.emplace(path, std::move(font)).first;
    }
    out = it->second.get();
}

}  // namespace engine
