#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/InstalledFonts.h"
#include "engine/render/Utf8.h"
#include "engine/scene/Content.h"
#include "engine/scene/EngineContext.h"

namespace engine {
namespace {

// The static runs the initialisation once and keeps its result, so a failed start is not tried
// again.
bool EnsureTtf() {
    static bool ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    return ready;
}

constexpr int PROBE_SIZE = 16;   // glyph coverage does not depend on the size

// A context's default font, and the font files its fields named.
struct ContextFonts {
    std::string configuredFile;
    int configuredFace = 0;
    bool resolved = false;
    std::unique_ptr<Font> font;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> files;
};
ContextFonts& FontsOf(EngineContext& context) { return context.Cache<ContextFonts>(); }

std::unique_ptr<Font> InstalledFontCovering(std::string_view utf8) {
    for (auto& [file, index] : installed_fonts::Covering(utf8)) {
        auto font = std::make_unique<Font>(file, index);
        if (font->Usable() && font->Covers(utf8)) return font;
    }
    return nullptr;
}

std::unique_ptr<Font> FindDefaultFont(const std::string& configuredFile, int configuredFace) {
    if (!configuredFile.empty()) {
        auto font = std::make_unique<Font>(configuredFile, configuredFace);
        if (font->Usable()) {
            if (!font->Covers(Font::GAME_TEXT))
                Log::Warning("Font '" + configuredFile + "' lacks glyphs of the game's text \"" + Font::GAME_TEXT +
                             "\": those characters come from an installed font, or show as boxes");
            return font;
        }
        Log::Warning("Font '" + configuredFile + "' cannot be opened (" + TTF_GetError() +
                     "): using the game's own font instead");
    }
    const std::string shipped = (Content::Root() / Font::SHIPPED).string();
    auto font = std::make_unique<Font>(shipped);
    if (font->Usable()) return font;
    const std::string problem = TTF_GetError();
    if (auto installed = InstalledFontCovering(Font::GAME_TEXT)) {
        Log::Warning("The game's font '" + shipped + "' cannot be opened (" + problem + "): using '" +
                     installed->Path() + "' instead");
        return installed;
    }
    Log::Error("No usable font: the game's font '" + shipped + "' cannot be opened (" + problem +
               ") and no installed font covers the game's text \"" + Font::GAME_TEXT + "\": text is not drawn");
    return nullptr;
}

}  // namespace

struct Font::Impl {
    std::vector<std::pair<int, TTF_Font*>> faces;   // by pixel size, opened on first use
    bool failed = false;
    // Installed fonts that draw texts this one lacks glyphs for, by the text's missing characters.
    std::map<std::u32string, std::unique_ptr<Font>, std::less<>> fallbacks;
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

const Font* Font::Default(EngineContext& context) {
    ContextFonts& d = FontsOf(context);
    if (!d.resolved) {
        d.resolved = true;
        d.font = FindDefaultFont(d.configuredFile, d.configuredFace);
    }
    return d.font.get();
}

void Font::SetDefaultFile(EngineContext& context, std::string path, int faceIndex) {
    ContextFonts& d = FontsOf(context);
    d.configuredFile = std::move(path);
    d.configuredFace = faceIndex;
    d.resolved = false;
    d.font.reset();
}

std::string Font::UseFileOrFamily(EngineContext& context, const std::string& fileOrFamily) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(fileOrFamily, ec);
    if (!exists && installed_fonts::Available())
        if (const auto face = installed_fonts::OfFamily(fileOrFamily)) {
            SetDefaultFile(context, face->file, face->index);
            return {};
        }
    if (const std::string problem = FileProblem(fileOrFamily, FONT_FILE_LIMIT); !problem.empty())
        return "cannot be read: " + problem +
               (installed_fonts::Available() ? ", nor is it the name of an installed font family" : "");
    const Font font(fileOrFamily);
    if (!font.Usable()) return std::string("is not a font that can be opened (") + TTF_GetError() + ")";
    SetDefaultFile(context, fileOrFamily);
    return {};
}

const Font* Font::Covering(const Font* font, std::string_view utf8) {
    if (!font || !installed_fonts::Available() || font->Covers(utf8)) return font;
    auto* face = static_cast<TTF_Font*>(font->NativeFace(PROBE_SIZE));
    if (!face) return font;
    std::u32string missing;
    for (char32_t c : DecodeUtf8(utf8))
        if (c != U' ' && !TTF_GlyphIsProvided32(face, c) && missing.find(c) == std::u32string::npos) missing += c;
    auto& fallbacks = font->_impl->fallbacks;
    auto it = fallbacks.find(missing);
    if (it == fallbacks.end()) it = fallbacks.emplace(missing, InstalledFontCovering(EncodeUtf8(missing))).first;
    return it->second ? it->second.get() : font;
}

void FieldCodec<const Font*>::Read(Fields& f, const nlohmann::json& v, const Font*& out, std::string_view name) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) f.Fail(name, "expected \"default\" or the path of a font file");
    const std::string path = v.get<std::string>();
    if (path == "default") {
        out = Font::Default(f.Context(name));
        return;
    }
    auto& loaded = FontsOf(f.Context(name)).files;
    auto it = loaded.find(path);
    if (it == loaded.end()) {
        if (const std::string problem = Content::PathProblem(path); !problem.empty())
            f.Fail(name, "font file '" + path + "' " + problem);
        auto font = std::make_unique<Font>(Content::Resolve(path).string());
        if (!font->Usable()) f.Fail(name, "font file '" + path + "' cannot be opened: " + TTF_GetError());
        it = loaded.emplace(path, std::move(font)).first;
    }
    out = it->second.get();
}

}  // namespace engine
