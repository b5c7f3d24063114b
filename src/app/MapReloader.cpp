#include "app/MapReloader.h"

#include <algorithm>
#include <set>

#include "core/GameScreenEvents.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/TextLabel.h"
#include "engine/log/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/tiled/TiledMap.h"
#include "engine/time/Clock.h"
#include "game/LevelsManager.h"

namespace tagalong {
namespace {

namespace fs = std::filesystem;

constexpr int PROBLEM_SORTING_ORDER = 2000;     // over the game's canvases and the ads'
constexpr float PROBLEM_LINE_HEIGHT = 40;       // canvas units of a canvas 1080 high
constexpr size_t PROBLEM_LINE_CHARACTERS = 90;  // fits a 4:3 screen at this size
constexpr size_t PROBLEM_LINES = 3;

// The templates an object template places, and theirs, already loaded with it.
void CollectTemplates(engine::TemplateLibrary& templates, const nlohmann::json& json, std::set<std::string>& found) {
    if (json.is_object()) {
        if (auto it = json.find("template"); it != json.end() && it->is_string() && found.insert(it->get<std::string>()).second) {
            try {
                CollectTemplates(templates, templates.Load(it->get<std::string>()).Json(), found);
            } catch (const engine::ContentError&) {
            }
        }
        for (const auto& [key, value] : json.items()) CollectTemplates(templates, value, found);
    } else if (json.is_array()) {
        for (const auto& value : json) CollectTemplates(templates, value, found);
    }
}

// Breaks a long problem at spaces into lines of at most `width` characters.
std::vector<std::string> Wrapped(const std::string& text, size_t width, size_t lines) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size() && out.size() < lines) {
        size_t end = text.size();
        if (end - start > width) {
            end = text.rfind(' ', start + width);
            if (end == std::string::npos || end <= start) end = start + width;
        }
        out.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(' ', end);
        if (start == std::string::npos) break;
    }
    if (start != std::string::npos && start < text.size() && !out.empty()) out.back() += " ...";
    return out;
}

}  // namespace

std::vector<MapReloader::WatchedFile> MapReloader::FilesOf(engine::TemplateLibrary& library, const std::string& map) {
    std::vector<std::string> paths = {map};
    try {
        paths = engine::TiledMap::Read(map).filesUsed;
    } catch (const engine::ContentError&) {
        // A level template rather than a map: the file itself and what it places.
    }
    std::set<std::string> templates;
    try {
        CollectTemplates(library, library.Load(map).Json(), templates);
    } catch (const engine::ContentError&) {
    }
    for (const std::string& t : templates)
        if (std::find(paths.begin(), paths.end(), t) == paths.end()) paths.push_back(t);
    std::vector<WatchedFile> files;
    for (std::string& path : paths) files.push_back({std::move(path), {}, 0, false});
    Changed(files);   // takes each file's state
    return files;
}

bool MapReloader::Changed(std::vector<WatchedFile>& files) {
    bool changed = false;
    for (WatchedFile& file : files) {
        std::error_code ec;
        const fs::path at = engine::Content::Root() / file.path;
        const bool present = fs::is_regular_file(at, ec);
        const auto modified = present ? fs::last_write_time(at, ec) : fs::file_time_type();
        const uintmax_t size = present ? fs::file_size(at, ec) : 0;
        changed |= present != file.present || modified != file.modified || size != file.size;
        file.present = present;
        file.modified = modified;
        file.size = size;
    }
    return changed;
}

void MapReloader::OnStart() {
    _files = FilesOf(GetScene()->Context().Templates(), map);
    _nextPoll = GetScene()->GetClock().Now() + POLL_SECONDS;
}

void MapReloader::OnFrame() {
    const double now = GetScene()->GetClock().Now();
    if (now < _nextPoll) return;
    _nextPoll = now + POLL_SECONDS;
    if (Changed(_files)) Reload();
}

void MapReloader::Reload() {
    std::vector<std::string> paths;
    for (const WatchedFile& file : _files) paths.push_back(file.path);
    engine::TemplateLibrary& templates = GetScene()->Context().Templates();
    templates.Forget(paths);
    LevelsManager* levels = LevelsManager::Instance(GetScene());
    try {
        const engine::ObjectTemplate& level = templates.Load(map);
        if (levels) levels->ReplaceLevel(0, level);
    } catch (const engine::ContentError& e) {
        // The level in play, and every restart of it, keeps the templates it was made from.
        templates.KeepForgotten(paths);
        engine::Log::Error(std::string("the map was not reloaded: ") + e.what());
        ShowProblem(e.what());
        return;
    }
    _files = FilesOf(GetScene()->Context().Templates(), map);
    ShowProblem("");
    engine::Log::Info("Reloaded " + map);
    if (levels && levels->GetCurrentLevel()) GameScreenEvents::RestartGameEvent.Raise();
}

void MapReloader::ShowProblem(const std::string& problem) {
    if (problem.empty()) {
        if (_problemLine) _problemLine->SetActive(false);
        return;
    }
    engine::Scene& scene = *GetScene();
    if (!_problemLine) {
        engine::SceneObject& root = scene.CreateObject("MapProblem");
        root.MarkSurvivesSceneLoad();
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.matchWidthOrHeight = 1;
        canvas.sortingOrder = PROBLEM_SORTING_ORDER;
        engine::SceneObject& strip = scene.CreateObject("MapProblemLine", &root);
        auto& rect = strip.AddComponent<engine::RectTransform>();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        auto& backing = strip.AddComponent<engine::Image>();
        backing.color = engine::Color::Rgb(0x8A1C2B);
        backing.raycastTarget = false;
        _problemLine = root;
    }
    engine::SceneObject& strip = *_problemLine->Children().front();
    for (engine::SceneObject* old : std::vector<engine::SceneObject*>(strip.Children())) scene.Destroy(*old);
    const std::vector<std::string> lines = Wrapped(problem, PROBLEM_LINE_CHARACTERS, PROBLEM_LINES);
    strip.GetComponent<engine::RectTransform>()->sizeDelta = {0, PROBLEM_LINE_HEIGHT * float(lines.size()) + 16};
    for (size_t i = 0; i < lines.size(); ++i) {
        engine::SceneObject& line = scene.CreateObject("MapProblemText", &strip);
        auto& rect = line.AddComponent<engine::RectTransform>();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        rect.anchoredPosition = {0, -8 - PROBLEM_LINE_HEIGHT * float(i)};
        rect.sizeDelta = {-32, PROBLEM_LINE_HEIGHT};
        auto& text = line.AddComponent<engine::TextLabel>();
        text.text = lines[i];
        text.fontSize = PROBLEM_LINE_HEIGHT * 0.7f;
        text.alignment = engine::TextAlignment::MiddleLeft;
        text.color = engine::Color::Rgb(0xFFFFFF);
    }
    _problemLine->SetActive(true);
}

}  // namespace tagalong
