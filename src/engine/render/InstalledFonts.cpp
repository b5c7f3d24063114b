#include "engine/render/InstalledFonts.h"

#if TAGALONG_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <strings.h>

#include "engine/render/Utf8.h"
#endif

namespace engine::installed_fonts {

#if TAGALONG_FONTCONFIG

std::vector<InstalledFace> Covering(std::string_view utf8) {
    std::vector<InstalledFace> found;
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
    if (FcFontSet* set = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            FcCharSet* has = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch) continue;
            if (!FcCharSetIsSubset(chars, has)) continue;
            found.push_back({reinterpret_cast<const char*>(file), index});
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    FcCharSetDestroy(chars);
    FcConfigDestroy(config);
    return found;
}

std::optional<InstalledFace> OfFamily(std::string_view family) {
    std::optional<InstalledFace> face;
    if (family.empty()) return face;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return face;
    const std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // fontconfig always answers with its nearest font: only a face of the family asked for counts.
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        int index = 0;
        for (int i = 0;; ++i) {
            FcChar8* matched = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, i, &matched) != FcResultMatch) break;
            if (strcasecmp(reinterpret_cast<const char*>(matched), name.c_str()) != 0) continue;
            if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) break;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            face = InstalledFace{reinterpret_cast<const char*>(file), index};
            break;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return face;
}

#else

std::vector<InstalledFace> Covering(std::string_view) { return {}; }
std::optional<InstalledFace> OfFamily(std::string_view) { return std::nullopt; }

#endif

}  // namespace engine::installed_fonts
