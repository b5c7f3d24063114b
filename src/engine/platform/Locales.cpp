#include "engine/platform/Locales.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

std::vector<std::string> PreferredLanguages() {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return languages;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
        languages.push_back(code);
    }
    SDL_free(locales);
    return languages;
}

}  // namespace engine
