#include "app/LevelPlayCheck.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>

#include "app/GameRunner.h"
#include "core/GameScreenEvents.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiled/TiledMap.h"
#include "game/ClaimKeyCommand.h"
#include "game/DoorController.h"
#include "game/LevelDef.h"
#include "game/LevelsManager.h"

namespace tagalong {
namespace {

// The object as the level's messages name it: for a map, by its Tiled name, id and place in Tiled's
// pixels (of the map's objects that could have made it, the nearest).
std::string ObjectNamed(const std::string& level, const engine::SceneObject& object) {
    const engine::Vec3 at = object.Position();
    try {
        const engine::TiledMap map = engine::TiledMap::Read(level);
        const double x = at.x * map.tileWidth, y = (map.height - at.y) * map.tileHeight;
        const engine::TiledObject* nearest = nullptr;
        double nearestDistance = 0;
        for (const engine::TiledLayer& layer : map.layers)
            for (const engine::TiledObject& o : layer.objects) {
                if (o.name != object.Name() && !(o.name.empty() && o.type == object.Name())) continue;
                const double distance = std::hypot(o.x + o.width / 2 - x, o.y - y);
                if (!nearest || distance < nearestDistance) {
                    nearest = &o;
                    nearestDistance = distance;
                }
            }
        if (nearest) return nearest->Where();
    } catch (const engine::ContentError&) {
    }
    char place[64];
    std::snprintf(place, sizeof place, " at (%g, %g)", at.x, at.y);
    return "object '" + object.Name() + "'" + place;
}

std::vector<std::string> CatalogueLevels(engine::EngineContext& content) {
    const engine::ObjectTemplate& manager = content.Templates().Load(LevelsManager::CATALOGUE);
    const LevelsManager* levels = manager.Root().GetComponent<LevelsManager>();
    return levels ? levels->LevelFiles() : std::vector<std::string>{};
}

// What one level left undone when the automated player's time ran out; empty when it was won.
std::vector<std::string> PlayOne(const Options& base, const std::string& level, double seconds) {
    Options options;
    options.headless = true;
    options.content = base.content;
    options.seed = base.seed;
    options.font = base.font;
    options.map = level;
    options.autoplay = true;
    options.bots = base.bots;
    options.seconds = seconds;
    GameRunner runner(options);
    if (const std::optional<int> ended = runner.Start(); ended)
        return {level + ": the level could not be played (exit status " + std::to_string(*ended) + ")"};
    bool won = false;
    engine::Subscription allIn = GameScreenEvents::AllCharactersEnteredDoor.Subscribe([&won](auto&) { won = true; });
    while (!won && runner.Frame()) {
    }
    std::vector<std::string> undone;
    const LevelsManager* levels = LevelsManager::Instance(runner.GetScene());
    const LoadedLevel* loaded = levels ? levels->GetCurrentLevel() : nullptr;
    const engine::SceneObject* root = loaded ? loaded->levelObject.Get() : nullptr;
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", seconds);
    if (!won && root) {
        std::vector<ClaimKeyCommand*> keys;
        root->GetComponentsInChildren(keys);
        for (const ClaimKeyCommand* key : keys)
            if (!key->IsClaimed() && !key->IsDestroyed())
                undone.push_back(level + ": " + ObjectNamed(level, key->Owner()) + ": the automated player did not reach this key in " + limit + " s");
        std::vector<DoorController*> doors;
        root->GetComponentsInChildren(doors);
        for (const DoorController* door : doors)
            undone.push_back(level + ": " + ObjectNamed(level, door->Owner()) + ": the automated player did not get everyone through this door in " + limit + " s");
    } else if (!won) {
        undone.push_back(level + ": the level was not loaded in " + std::string(limit) + " s");
    }
    allIn = {};
    runner.Finish();
    return undone;
}

// Each level of several is played by a run of the program of its own, as the same check of that
// one level: a game, with its managers, is made once per process. Returns the lines it printed
// about the level, and a line of its own when that run failed.
std::vector<std::string> PlayInOwnRun(const Options& base, const std::string& level, double seconds) {
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", seconds);
    std::vector<std::string> args = {"tagalong", "--content", base.content, "--seed", std::to_string(base.seed),
                                     "--seconds", limit, "--play", "--check-content", level};
    if (base.bots) args.insert(args.end() - 3, {"--bots", std::to_string(*base.bots)});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {level + ": the level's run could not be started"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;)
        if (n > 0) text.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR) break;
    ::close(pipeEnds[0]);
    if (spawned != 0) return {level + ": the level's run could not be started"};
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::vector<std::string> lines;
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && !line.starts_with("content: ") && !line.starts_with("play: ")) lines.push_back(line);
    }
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (exitStatus != EXIT_DONE && lines.empty())
        lines.push_back(level + ": the level's run failed (" +
                        (exitStatus < 0 ? std::string("it crashed") : "exit status " + std::to_string(exitStatus)) + ")");
    return lines;
}

}  // namespace

int PlayCheck(engine::EngineContext& content, const Options& options, std::vector<std::string> named, double seconds,
              std::FILE* out) {
    std::vector<std::string> levels;
    try {
        if (named.empty()) levels = CatalogueLevels(content);
    } catch (const engine::ContentError& e) {
        std::fprintf(out, "%s\n", e.what());
        return EXIT_CONTENT;
    }
    // Of the files named, the levels: what the check has loaded already, with a LevelDef on its root.
    for (const std::string& file : named) try {
            if (content.Templates().Load(file).Root().GetComponent<LevelDef>()) levels.push_back(file);
        } catch (const engine::ContentError&) {
        }
    int problems = 0;
    for (const std::string& level : levels)
        for (const std::string& line : levels.size() == 1 ? PlayOne(options, level, seconds) : PlayInOwnRun(options, level, seconds)) {
            std::fprintf(out, "%s\n", line.c_str());
            ++problems;
        }
    if (problems == 0) std::fprintf(out, "play: %zu levels won by the automated player\n", levels.size());
    return problems == 0 ? EXIT_DONE : EXIT_CONTENT;
}

}  // namespace tagalong
