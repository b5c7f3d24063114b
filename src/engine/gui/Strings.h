#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EngineContext;

// The texts the player reads, one table per language in the content folder's strings/ (en.json,
// zh.json: key to text). Code and templates name a key, never a sentence. One set per context, like
// its preference store: the language is the player's, whatever scene is playing.
class Strings {
public:
    static constexpr const char* FOLDER = "strings";
    static constexpr const char* FALLBACK_LANGUAGE = "en";

    static Strings& Of(EngineContext& context);

    // Reads every table of the content folder's strings/; a table that is not an object of texts
    // is a ContentError naming it. Read on first use otherwise.
    void Load();
    bool Loaded() const { return _loaded; }

    // The languages there are tables for, sorted ("en", "zh").
    std::vector<std::string> Languages() const;
    bool HasLanguage(std::string_view language) const;
    // An unknown language chooses the fallback language.
    void SetLanguage(std::string_view language);
    const std::string& Language() const { return _language; }
    // Grows at every change of language, for texts kept by whoever shows them.
    uint32_t Version() const { return _version; }

    // The key's text in the current language; the key itself when the table lacks it (the content
    // check refuses a template that names such a key).
    const std::string& Text(std::string_view key);
    // The key's text in another language ("中文" for "Language.Name" in "zh"); the key when none.
    const std::string& TextIn(std::string_view language, std::string_view key);
    // The text with each "{}" replaced by the next argument.
    std::string Format(std::string_view key, std::initializer_list<std::string_view> arguments);
    // The tables that lack `key`, as content paths ("strings/zh.json"); none when every one has it.
    std::vector<std::string> TablesLacking(std::string_view key);
    // The keys of one table, sorted.
    std::vector<std::string> Keys(std::string_view language);

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    void EnsureLoaded();
    const Table* Current() const;

    std::map<std::string, Table, std::less<>> _tables;
    std::string _language = FALLBACK_LANGUAGE;
    std::string _missing;
    uint32_t _version = 0;
    bool _loaded = false;
};

}  // namespace engine
