#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// How a broken file reaches the game.
enum class Through {
    Check,    // --check-content names it; the message is on standard output
    Play,     // a short headless run of the catalogue's first level; the message is on standard error
    Ads,      // the same run with --ads naming it
    // Takes the place of the run's usual preference file; the other ways in leave that one in the
    // temporary folder.
    Prefs,    // the same run with --prefs naming it
    Inputs,   // the same run with --inputs naming it
};

struct BrokenFile {
    const char* name;
    const char* placedAt;   // relative to the content folder, or to the run's folder for Ads, Prefs and Inputs
    Through through;
    // Puts the broken file at `at`: the fixture tests/e2e/broken/<name> is copied when there is none.
    std::function<void(const fs::path& at, const fs::path& outside)> make;
    int status;
    std::string message;   // the one line it gives; "<temp>" stands for the run's folder
    const char* checked = nullptr;   // what --check-content names, when not the broken file itself (a sound)
};

// Found from the content folder's parent: /work/content leads to /work/tests/e2e/broken. The macro
// must not end in a slash, because the parent of "/work/content/" is "/work/content" itself.
const fs::path BROKEN = fs::path(TAGALONG_CONTENT_DIR).parent_path() / "tests/e2e/broken";

// A file of `bytes` zero bytes that takes no disk.
void Sparse(const fs::path& at, uintmax_t bytes) {
    { std::ofstream create(at); }
    // Resizing needs a file that already exists, so the line above makes an empty one, and its
    // braces close the stream first. Growing it fills the new length with zeros.
    fs::resize_file(at, bytes);
}

// Opening a pipe for reading normally waits until somebody opens it for writing, and nobody does
// here. A program that opened the file before looking at its kind would hang instead of giving its
// line.
void Fifo(const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0) << at; }

// Brackets nested `depth` deep: [[[...]]].
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A map whose only layer is a group holding a group, `depth` groups in all.
std::string GroupsInGroups(int depth) {
    // Built from the inside out: the innermost group holds no layers, and each turn wraps the list
    // in one more group called g. Depth 0 leaves a map with no layers at all.
    std::string layers = "[]";
    for (int i = 0; i < depth; ++i) layers = R"([{"name": "g", "type": "group", "layers": )" + layers + "}]";
    return R"({"type": "map", "orientation": "orthogonal", "width": 4, "height": 3, "tilewidth": 16, "tileheight": 16, "layers": )" +
           layers + "}";
}

// The path a message gives for a group that deep: 3 gives g/g/g. The case that uses it nests 40
// groups and expects the path for 33, the first one past the limit of 32, so the reader must stop
// there and not at the innermost.
std::string GroupPath(int depth) {
    std::string path = "g";
    for (int i = 1; i < depth; ++i) path += "/g";
    return path;
}

// Works on its own copy of the text and replaces every occurrence. `what` must not be empty: an
// empty string is found at every position, and the loop would not end.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    // The search goes on behind the text just put in, so a replacement that contains what it
    // replaces is not found again. Turning "0" into "/0" depends on this.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The links point to this copy and not to the shipped content, so a case that wrongly
        // wrote through a link would spoil only its own test's files.
        fs::copy(TAGALONG_CONTENT_DIR, _pristine.Path(), fs::copy_options::recursive);
        Fresh();
    }
    // A new content folder of links to the pristine copy: quick to make, and safe as long as every
    // file a case changes is removed first rather than written over.
    void Fresh() {
        // Clears the whole run's folder, not only the content in it. Preference files kept under
        // the name prefs.json.corrupt-1 go too, and the next preferences case expects that same
        // number. Deleting a link leaves the pristine file as it was.
        fs::remove_all(_temp.Path());
        fs::create_directories(Outside());
        // Folders are created anew and only the files are links, so adding or deleting names here
        // does not show in the pristine copy.
        fs::copy(_pristine.Path(), Content(), fs::copy_options::recursive | fs::copy_options::create_hard_links);
    }
    fs::path Content() const { return _temp / "content"; }
    // Lies beside the content folder, so a link to it really leaves the content, yet it is removed
    // along with the rest of the run's folder.
    fs::path Outside() const { return _temp / "outside"; }

    ProgramRun Run(const BrokenFile& c) {
        const fs::path at = (c.through == Through::Check || c.through == Through::Play ? Content() : _temp.Path()) / c.placedAt;
        fs::create_directories(at.parent_path());
        fs::remove(at);
        if (c.make) c.make(at, Outside());
        else fs::copy_file(BROKEN / c.name, at, fs::copy_options::overwrite_existing);
        std::vector<std::string> args = {"--content", Content().string()};
        if (c.through == Through::Check) {
            args.insert(args.end(), {"--check-content", c.checked ? c.checked : c.placedAt});
        } else {
            args.insert(args.end(), {"--headless", "--seconds", "0.2", "--level", "1", "--prefs",
                                     c.through == Through::Prefs ? at.string() : (_temp / "prefs.json").string()});
            if (c.through == Through::Ads) args.insert(args.end(), {"--ads", at.string()});
            if (c.through == Through::Inputs) args.insert(args.end(), {"--inputs", at.string()});
        }
        return Tagalong(args);
    }
    TempFolder _pristine, _temp;
};

// Each broken file is refused with one line naming the file, and the object and field where there
// is one, and the exit code saying whose fault it is: 3 content, 2 the command line. Preferences are
// the player's own: a broken file is never fatal and never lost.
TEST_F(BrokenContent, EachFileGivesItsOneLineAndExitCode) {
    const std::string bigJson = "holds 8388609 bytes, more than the 8 MB a JSON content file may hold";
    const std::string irregular = "is not a regular file (a device, a pipe or a socket)";
    const std::string linkOut = "leads out of the content folder through a link";
    const std::string climbs = "steps up with '..'; content names files inside the content folder, from its top";
    const std::string tooDeep = "nests objects and arrays deeper than 128 levels";
    const std::string absolute = "is an absolute path; content names files relative to the content folder";
    auto text = [](std::string s) { return [s](const fs::path& at, const fs::path&) { std::ofstream(at) << s; }; };
    auto linkTo = [](std::string target) {
        return [target](const fs::path& at, const fs::path& outside) {
            const fs::path to = target.starts_with("/") ? fs::path(target) : outside / target;
            if (!target.starts_with("/")) std::ofstream(to) << "{}";
            fs::create_symlink(to, at);
        };
    };
    // The first `bytes` of a shipped file.
    auto shippedCut = [](std::string file, size_t bytes) {
        return [file, bytes](const fs::path& at, const fs::path&) {
            std::ifstream in(fs::path(TAGALONG_CONTENT_DIR) / file, std::ios::binary);
            std::string head(bytes, '\0');
            in.read(head.data(), static_cast<std::streamsize>(bytes));
            std::ofstream(at, std::ios::binary) << head;
        };
    };
    const std::string emptyCatalogue = R"({"name": "LevelsManager", "components": [{"type": "LevelsManager", "Levels": []}]})";
    const std::string noLevels = "the catalogue has no levels; it needs at least one";
    const std::string keySound = "templates/objects/Key.json: object 'Key': field 'ClaimSound': 'audio/sfx/key.wav' ";
    const std::string menuTune = "templates/ui/UI.json: object 'UI/MenuScreen': field 'Music': 'audio/music/menu.ogg' ";
    const BrokenFile cases[] = {
        // Maps.
        {"map-truncated.tmj", "levels/broken.tmj", Through::Check, nullptr, 3,
         "levels/broken.tmj: is not valid JSON: at line 3, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"map-width-text.tmj", "levels/broken.tmj", Through::Check, nullptr, 3,
         "levels/broken.tmj: map: field 'width': expected a whole number from 0 to 1000000"},
        {"map-layer-type.tmj", "levels/broken.tmj", Through::Check, nullptr, 3,
         "levels/broken.tmj: layer 'Sky': field 'type': unknown layer type 'cloudlayer'"},
        {"map-missing-tileset.tmj", "levels/broken.tmj", Through::Check, nullptr, 3,
         "levels/missing.tsj: cannot be read from <temp>/content/levels/missing.tsj: there is no such file"},
        {"map-absolute-tileset.tmj", "levels/broken.tmj", Through::Check, nullptr, 3,
         "levels/broken.tmj: tileset '/etc/tiles.tsj': field 'source': the path '/etc/tiles.tsj' leaves the content folder"},
        {"map-tileset-up-and-out.tmj", "levels/broken.tmj", Through::Check, nullptr, 3,
         "levels/broken.tmj: tileset '../../shared/tiles.tsj': field 'source': the path '../../shared/tiles.tsj' leaves the content folder"},
        {"map-linked-tileset.tmj", "levels/broken.tmj", Through::Check,
         [](const fs::path& at, const fs::path& outside) {
             fs::copy_file(BROKEN / "map-linked-tileset.tmj", at);
             fs::copy_file(BROKEN / "past-count.tsj", outside / "linked.tsj");
             fs::create_symlink(outside / "linked.tsj", at.parent_path() / "linked.tsj");
         },
         3, "levels/broken.tmj: tileset 'linked.tsj': field 'source': the path 'linked.tsj' " + linkOut},
        {"oversized map", "levels/broken.tmj", Through::Check, [](const fs::path& at, const fs::path&) { Sparse(at, 8 * 1024 * 1024 + 1); },
         3, "levels/broken.tmj: " + bigJson},
        {"map that is a pipe", "levels/broken.tmj", Through::Check, [](const fs::path& at, const fs::path&) { Fifo(at); }, 3,
         "levels/broken.tmj: " + irregular},
        {"map that is a folder", "levels/broken.tmj", Through::Check, [](const fs::path& at, const fs::path&) { fs::create_directory(at); },
         3, "levels/broken.tmj: is a folder, not a file"},
        {"map linked to a device", "levels/broken.tmj", Through::Check, linkTo("/dev/zero"), 3, "levels/broken.tmj: " + linkOut},
        {"map nesting too deep", "levels/broken.tmj", Through::Check,
         text(R"({"type": "map", "properties": )" + Nested(200) + "}"), 3,
         "levels/broken.tmj: object '/properties" + Replaced(std::string(33, '0'), "0", "/0") + "...': field '0': " + tooDeep},
        {"groups in groups too deep", "levels/broken.tmj", Through::Check, text(GroupsInGroups(40)), 3,
         "levels/broken.tmj: layer '" + GroupPath(33) + "': field 'layers': groups nest more than 32 deep"},
        // Numbers on Tiled objects, in map pixels and degrees.
        {"map-object-x-huge.tmj", "levels/broken.tmj", Through::Check, nullptr, 3,
         "levels/broken.tmj: object 'Crate' (id 3): field 'x': 1e+26 is out of range (-1000000 to 1000000)"},
        {"map-object-negative-width.tmj", "levels/broken.tmj", Through::Check, nullptr, 3,
         "levels/broken.tmj: object 'Crate' (id 3, x 32, y 16): field 'width': -16 is out of range (0 to 1000000)"},
        {"map-object-rotation.tmj", "levels/broken.tmj", Through::Check, nullptr, 3,
         "levels/broken.tmj: object 'Crate' (id 3, x 32, y 16): field 'rotation': 1000000000 is out of range (-360 to 360)"},
        {"map-object-id-property.tmj", "levels/broken.tmj", Through::Check, nullptr, 3,
         "levels/broken.tmj: object 'Button1' (id 3, x 32, y 32): field 'ButtonLook.Renderer': 2000000 is out of range (0 to 1000000)"},
        // Tiled's XML forms and object templates.
        {"map-truncated.tmx", "levels/broken.tmx", Through::Check, nullptr, 3,
         "levels/broken.tmx: the XML does not read: Start-end tags mismatch at line 5"},
        {"map-width-text.tmx", "levels/broken.tmx", Through::Check, nullptr, 3,
         "levels/broken.tmx: map: field 'width': expected a number, not 'wide'"},
        // 10000 x 10000 tiles in half a megabyte of zlib: refused before a byte is unpacked.
        {"map-huge-layer.tmx", "levels/broken.tmx", Through::Check, nullptr, 3,
         "levels/broken.tmx: map: field 'width': the map is 10000x10000 tiles; a level has at most 4000000 tiles and 100000 a side"},
        {"map-template-missing.tmx", "levels/broken.tmx", Through::Check, nullptr, 3,
         "levels/broken.tmx: object 'Key1' (id 2, x 32, y 24): field 'template': levels/keys/gold.tx: cannot be read from <temp>/content/levels/keys/gold.tx: there is no such file"},
        {"map-template-is-a-map.tmx", "levels/broken.tmx", Through::Check, nullptr, 3,
         "levels/broken.tmx: object 'Key1' (id 2, x 32, y 24): field 'template': levels/broken.tmx: template: field 'object': expected a Tiled object template"},
        {"map-truncated-tsx.tmx", "levels/broken.tmx", Through::Check,
         [](const fs::path& at, const fs::path&) {
             fs::copy_file(BROKEN / "map-truncated-tsx.tmx", at);
             fs::copy_file(BROKEN / "truncated.tsx", at.parent_path() / "truncated.tsx");
         },
         3, "levels/truncated.tsx: the XML does not read: Start-end tags mismatch at line 3"},
        // Tilesets, read through the maps that use them.
        {"tileset-tile-past-count.tmj", "levels/broken.tmj", Through::Check,
         [](const fs::path& at, const fs::path&) {
             fs::copy_file(BROKEN / "tileset-tile-past-count.tmj", at);
             fs::copy_file(BROKEN / "past-count.tsj", at.parent_path() / "past-count.tsj");
         },
         3, "levels/past-count.tsj: tileset: tile 7: field 'id': past the tileset's tilecount"},
        {"tileset-truncated.tmj", "levels/broken.tmj", Through::Check,
         [](const fs::path& at, const fs::path&) {
             fs::copy_file(BROKEN / "tileset-truncated.tmj", at);
             fs::copy_file(BROKEN / "truncated.tsj", at.parent_path() / "truncated.tsj");
         },
         3, "levels/truncated.tsj: is not valid JSON: at line 1, column 52: syntax error while parsing object key - unexpected end of input; expected string literal"},
        {"tileset-width-text.tmj", "levels/broken.tmj", Through::Check,
         [](const fs::path& at, const fs::path&) {
             fs::copy_file(BROKEN / "tileset-width-text.tmj", at);
             fs::copy_file(BROKEN / "width-text.tsj", at.parent_path() / "width-text.tsj");
         },
         3, "levels/width-text.tsj: tileset: field 'tilewidth': expected a whole number from 0 to 1000000"},
        // Object templates.
        {"template-unknown-field.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Broken.json: object 'Crate': field 'colour': unknown object field"},
        {"template-unknown-component.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Broken.json: object 'Crate': field 'type': unknown component type 'Teleporter'"},
        {"template-field-wrong-type.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Broken.json: object 'Crate': field 'isTrigger': expected true or false"},
        {"template-up-and-out.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Broken.json: object 'Crate': field 'template': 'templates/../../outside.json' " + climbs},
        {"template-absolute.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Broken.json: object 'Crate': field 'template': '/etc/passwd' " + absolute},
        {"template-linked.json", "templates/objects/Broken.json", Through::Check,
         [&](const fs::path& at, const fs::path& outside) {
             fs::copy_file(BROKEN / "template-linked.json", at);
             linkTo("Linked.json")(at.parent_path() / "Linked.json", outside);
         },
         3, "templates/objects/Broken.json: object 'Crate': field 'template': 'templates/objects/Linked.json' " + linkOut},
        {"template-missing.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Lid.json: cannot be read from <temp>/content/templates/objects/Lid.json: there is no such file"},
        {"template-includes-itself.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Broken.json: field 'template': the template includes itself"},
        {"templates in templates too deep", "templates/objects/Broken.json", Through::Check,
         [](const fs::path& at, const fs::path&) {
             for (int i = 0; i < 70; ++i)
                 std::ofstream(i == 0 ? at : at.parent_path() / ("n" + std::to_string(i) + ".json"))
                     << R"({"name": "n", "children": [{"template": "templates/objects/n)" << i + 1 << R"(.json"}]})";
         },
         3, "templates/objects/n63.json: object 'n': field 'template': templates nest more than 64 deep"},
        {"template-sprite-up-and-out.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Broken.json: object 'Crate': field 'sprite': art/../../art/objects.json: " + climbs},
        {"template-font-absolute.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Broken.json: object 'Label': field 'font': font file '/usr/share/fonts/any.ttf' " + absolute},
        {"text key no table has", "templates/objects/Broken.json", Through::Check,
         [](const fs::path& at, const fs::path&) {
             std::ofstream(at) << R"({"name": "Label", "components": [{"type": "RectTransform"}, {"type": "TextLabel", "textKey": "Menu.NoSuchText"}]})";
         },
         3, "templates/objects/Broken.json: object 'Label': field 'textKey': names the string key 'Menu.NoSuchText', which "
            "strings/en.json, strings/zh.json lacks"},
        {"text key one table lacks", "templates/objects/Broken.json", Through::Check,
         [](const fs::path& at, const fs::path&) {
             std::ofstream(at) << R"({"name": "Label", "components": [{"type": "RectTransform"}, {"type": "TextLabel", "textKey": "Only.English"}]})";
             const fs::path english = at.parent_path().parent_path().parent_path() / "strings/en.json";
             nlohmann::json table = nlohmann::json::parse(std::ifstream(english));
             table["Only.English"] = "Here";
             fs::remove(english);   // a link to the pristine copy
             std::ofstream(english) << table.dump();
         },
         3, "templates/objects/Broken.json: object 'Label': field 'textKey': names the string key 'Only.English', which "
            "strings/zh.json lacks"},
        {"strings table without a key", "strings/zh.json", Through::Check,
         [](const fs::path& at, const fs::path&) { std::ofstream(at) << R"({"Language.Name": "中文"})"; }, 3,
         "strings/zh.json: field 'Game.FinishNewBest': missing: strings/en.json has this key"},
        {"strings table with a number", "strings/zh.json", Through::Check,
         [](const fs::path& at, const fs::path&) { std::ofstream(at) << R"({"Game.Menu": 3})"; }, 3,
         "strings/zh.json: field 'Game.Menu': expected a text"},
        {"oversized sprite image", "templates/objects/Broken.json", Through::Check,
         [](const fs::path& at, const fs::path&) {
             std::ofstream(at) << R"({"name": "Crate", "components": [{"type": "SpriteRenderer", "sprite": "art/big.png"}]})";
             Sparse(at.parent_path().parent_path().parent_path() / "art/big.png", 32 * 1024 * 1024 + 1);
         },
         3, "templates/objects/Broken.json: object 'Crate': field 'sprite': art/big.png: holds 33554433 bytes, more than the 32 MB an image may hold"},
        {"sprite image claiming more pixels than it holds", "templates/objects/Broken.json", Through::Check,
         [](const fs::path& at, const fs::path&) {
             std::ofstream(at) << R"({"name": "Crate", "components": [{"type": "SpriteRenderer", "sprite": "art/bomb.png"}]})";
             // 69 bytes: a header claiming 60000 x 60000 pixels and a few bytes of data.
             const unsigned char png[] = {
                 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0xea, 0x60,
                 0, 0, 0xea, 0x60, 8, 6, 0, 0, 0};
             std::ofstream(at.parent_path().parent_path().parent_path() / "art/bomb.png", std::ios::binary)
                 .write(reinterpret_cast<const char*>(png), sizeof png);
         },
         3, "templates/objects/Broken.json: object 'Crate': field 'sprite': art/bomb.png: is 60000 x 60000 pixels, more than the 4096 x 4096 an image may be"},
        {"sprite image that is not a PNG", "templates/objects/Broken.json", Through::Check,
         [](const fs::path& at, const fs::path&) {
             std::ofstream(at) << R"({"name": "Crate", "components": [{"type": "SpriteRenderer", "sprite": "art/text.png"}]})";
             std::ofstream(at.parent_path().parent_path().parent_path() / "art/text.png") << "BM not a picture at all";
         },
         3, "templates/objects/Broken.json: object 'Crate': field 'sprite': art/text.png: is not a PNG image"},
        {"sprite image with damaged data", "templates/objects/Broken.json", Through::Check,
         [](const fs::path& at, const fs::path&) {
             std::ofstream(at) << R"({"name": "Crate", "components": [{"type": "SpriteRenderer", "sprite": "art/damaged.png"}]})";
             // A 4 x 4 header, then image data that is not zlib: libpng has its own say about it.
             const unsigned char png[] = {
                 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 4, 0, 0, 0, 4, 8, 6, 0, 0, 0,
                 0xa9, 0xf1, 0x9e, 0x7e, 0, 0, 0, 4, 'I', 'D', 'A', 'T', 'j', 'u', 'n', 'k', 0xcd, 0x9c, 0xa4, 0x22,
                 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
             std::ofstream(at.parent_path().parent_path().parent_path() / "art/damaged.png", std::ios::binary)
                 .write(reinterpret_cast<const char*>(png), sizeof png);
         },
         3, "templates/objects/Broken.json: object 'Crate': field 'sprite': art/damaged.png: cannot be read as a PNG image: IDAT: incorrect header check"},
        {"sprite image that is a pipe", "templates/objects/Broken.json", Through::Check,
         [](const fs::path& at, const fs::path&) {
             std::ofstream(at) << R"({"name": "Crate", "components": [{"type": "SpriteRenderer", "sprite": "art/pipe.png"}]})";
             Fifo(at.parent_path().parent_path().parent_path() / "art/pipe.png");
         },
         3, "templates/objects/Broken.json: object 'Crate': field 'sprite': art/pipe.png: " + irregular},
        {"font that is a device", "templates/objects/Broken.json", Through::Check,
         [&](const fs::path& at, const fs::path&) {
             std::ofstream(at) << R"({"name": "Label", "components": [{"type": "RectTransform"}, {"type": "TextLabel", "font": "fonts/zero.ttf"}]})";
             fs::create_symlink("/dev/zero", at.parent_path().parent_path().parent_path() / "fonts/zero.ttf");
         },
         3, "templates/objects/Broken.json: object 'Label': field 'font': font file 'fonts/zero.ttf' " + linkOut},
        {"oversized font", "templates/objects/Broken.json", Through::Check,
         [](const fs::path& at, const fs::path&) {
             std::ofstream(at) << R"({"name": "Label", "components": [{"type": "RectTransform"}, {"type": "TextLabel", "font": "fonts/big.ttf"}]})";
             Sparse(at.parent_path().parent_path().parent_path() / "fonts/big.ttf", 32 * 1024 * 1024 + 1);
         },
         3, "templates/objects/Broken.json: object 'Label': field 'font': font file 'fonts/big.ttf' cannot be opened: holds 33554433 bytes, more than the 32 MB a font may hold"},
        {"template-duplicate-id.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Broken.json: object 'Crate/B': field 'id': duplicate id 'lid', also on 'Crate/A'"},
        {"oversized template", "templates/objects/Broken.json", Through::Check,
         [](const fs::path& at, const fs::path&) { Sparse(at, 8 * 1024 * 1024 + 1); }, 3, "templates/objects/Broken.json: " + bigJson},
        {"template-negative-size.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Broken.json: object 'Crate': field 'size.y': -2 is out of range (0 to 1000)"},
        {"template-colour-channel.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Broken.json: object 'Crate': field 'color[1]': 2 is out of range (0 to 1)"},
        {"template-mover-delay.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Broken.json: object 'Lift': field 'Delay': 1000000000 is out of range (0 to 3600)"},
        {"turn around x", "templates/objects/Broken.json", Through::Check,
         text(R"({"name": "Lid", "components": [{"type": "MoveToAndRotate", "MoveToRotation": [0, 30, 90]}]})"), 3,
         "templates/objects/Broken.json: object 'Lid': field 'MoveToRotation': a side view turns only around z; give x and y as 0 and the angle as z"},
        {"template-enum-number.json", "templates/objects/Broken.json", Through::Check, nullptr, 3,
         "templates/objects/Broken.json: object 'Crate': field 'bodyType': expected one of Dynamic, Kinematic, Static"},
        // Definition assets.
        {"asset-no-type.json", "defs/characters/broken.json", Through::Check, nullptr, 3,
         "defs/characters/broken.json: field 'type': missing asset type"},
        {"asset-unknown-type.json", "defs/characters/broken.json", Through::Check, nullptr, 3,
         "defs/characters/broken.json: field 'type': unknown asset type 'RocketSettings'"},
        {"asset-wrong-type.json", "defs/characters/broken.json", Through::Check, nullptr, 3,
         "defs/characters/broken.json: field 'RunSpeed': expected a number"},
        {"asset-unknown-field.json", "defs/characters/broken.json", Through::Check, nullptr, 3,
         "defs/characters/broken.json: field 'Wings': unknown field"},
        {"art-no-palettes.json", "defs/broken-art.json", Through::Check, nullptr, 3,
         "defs/broken-art.json: field 'palettes': expected an object of palettes, at least one"},
        {"asset linked out", "defs/characters/broken.json", Through::Check, linkTo("asset.json"), 3,
         "defs/characters/broken.json: " + linkOut},
        {"asset-run-speed-huge.json", "defs/characters/broken.json", Through::Check, nullptr, 3,
         "defs/characters/broken.json: field 'RunSpeed': 1e+26 is out of range (0 to 1000)"},
        // Past what a double holds: the reader stops there and says where (the top-level object).
        {"asset-number-past-double.json", "defs/characters/broken.json", Through::Check, nullptr, 3,
         "defs/characters/broken.json: object '/': field 'RunSpeed': the number 1e400 is too large"},
        // Settings and configuration.
        {"physics-gravity-text.json", "config/physics.json", Through::Check, nullptr, 3,
         "config/physics.json: field 'gravity': expected [x, y]"},
        {"physics settings as a folder", "config/physics.json", Through::Check,
         [](const fs::path& at, const fs::path&) { fs::create_directory(at); },
         3, "config/physics.json: is a folder, not a file"},
        {"physics-gravity-out-of-range.json", "config/physics.json", Through::Check, nullptr, 3,
         "config/physics.json: field 'gravity.y': -1000000 is out of range (-1000 to 1000)"},
        {"ads-unknown-field.json", "config/ads.json", Through::Play, nullptr, 3,
         "tagalong: config/ads.json: field 'bannerColour': unknown field"},
        {"ads-malformed.json", "ads.json", Through::Ads, nullptr, 3,
         "tagalong: <temp>/ads.json: is not valid JSON: at line 1, column 16: syntax error while parsing object key - unexpected ','; expected string literal"},
        {"ads settings from a pipe", "ads.json", Through::Ads, [](const fs::path& at, const fs::path&) { Fifo(at); }, 2,
         "tagalong: option '--ads' names '<temp>/ads.json', which is not a file that can be read"},
        {"ads-fill-rate.json", "ads.json", Through::Ads, nullptr, 3,
         "tagalong: <temp>/ads.json: field 'fillRate': 1.5 is out of range (0 to 1)"},
        {"ads fill rate, checked", "config/ads.json", Through::Check,
         [](const fs::path& at, const fs::path&) { fs::copy_file(BROKEN / "ads-fill-rate.json", at); },
         3, "config/ads.json: field 'fillRate': 1.5 is out of range (0 to 1)"},
        {"analytics-wrong-type.json", "config/analytics.json", Through::Check, nullptr, 3,
         "config/analytics.json: field 'failingCall': expected a string"},
        {"analytics-check-seconds.json", "config/analytics.json", Through::Check, nullptr, 3,
         "config/analytics.json: field 'checkSeconds': 1000000000 is out of range (0 to 3600)"},
        {"analytics settings from a pipe", "config/analytics.json", Through::Play,
         [](const fs::path& at, const fs::path&) { Fifo(at); },
         3, "tagalong: config/analytics.json: " + irregular},
        // The catalogue of levels.
        {"catalogue-up-and-out.json", "templates/managers/LevelsManager.json", Through::Play, nullptr, 3,
         "tagalong: scenes/boot.json: object 'Boot': field 'objectToInstantiate[2]': templates/managers/LevelsManager.json: "
         "object 'LevelsManager': field 'Levels[1]': levels/../../elsewhere/level.tmj: " + climbs},
        {"empty catalogue", "templates/managers/LevelsManager.json", Through::Play, text(emptyCatalogue), 3,
         "tagalong: scenes/boot.json: object 'Boot': field 'objectToInstantiate[2]': templates/managers/LevelsManager.json: "
         "object 'LevelsManager': field 'Levels': " + noLevels},
        {"empty catalogue, checked", "templates/managers/LevelsManager.json", Through::Check, text(emptyCatalogue), 3,
         "templates/managers/LevelsManager.json: object 'LevelsManager': field 'Levels': " + noLevels},
        {"no catalogue", "scenes/boot.json", Through::Play,
         text(R"({"name": "Boot", "components": [{"type": "Init", "objectToInstantiate": ["templates/managers/MainCamera.json"]}]})"), 3,
         "tagalong: scenes/boot.json: no object carries a LevelsManager, so the game has no levels to play"},
        // Sounds and tunes, named by the templates that play them.
        {"sound that is text", "audio/sfx/key.wav", Through::Check, text("not a sound"), 3, keySound + "is not a WAV file",
         "templates/objects/Key.json"},
        {"truncated sound", "audio/sfx/key.wav", Through::Check, shippedCut("audio/sfx/key.wav", 60), 3,
         keySound + "cannot be decoded: Could not read data of WAVE data chunk", "templates/objects/Key.json"},
        {"missing sound", "audio/sfx/key.wav", Through::Check, [](const fs::path&, const fs::path&) {}, 3,
         keySound + "cannot be opened: No such file or directory", "templates/objects/Key.json"},
        {"oversized sound", "audio/sfx/key.wav", Through::Check, [](const fs::path& at, const fs::path&) { Sparse(at, 8 * 1024 * 1024 + 1); },
         3, keySound + "holds 8388609 bytes, more than the 8 MB a sound effect may hold", "templates/objects/Key.json"},
        {"sound that is a pipe", "audio/sfx/key.wav", Through::Check, [](const fs::path& at, const fs::path&) { Fifo(at); }, 3,
         keySound + irregular, "templates/objects/Key.json"},
        {"truncated tune", "audio/music/menu.ogg", Through::Check, shippedCut("audio/music/menu.ogg", 20000), 3,
         menuTune + "is truncated in page 6", "templates/ui/UI.json"},
        {"damaged tune", "audio/music/menu.ogg", Through::Check,
         [](const fs::path& at, const fs::path&) {
             fs::copy_file(fs::path(TAGALONG_CONTENT_DIR) / "audio/music/menu.ogg", at);
             std::fstream f(at, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(9000);
             f.put('\xff');
         },
         3, menuTune + "has a damaged page 4 (its checksum does not match)", "templates/ui/UI.json"},
        {"tune that is a sound", "audio/music/menu.ogg", Through::Check,
         [](const fs::path& at, const fs::path&) { fs::copy_file(fs::path(TAGALONG_CONTENT_DIR) / "audio/sfx/tap.wav", at); }, 3,
         menuTune + "is not an Ogg file", "templates/ui/UI.json"},
        {"broken sound, played", "audio/sfx/key.wav", Through::Play, text("RIFF"), 3,
         "tagalong: scenes/boot.json: object 'Boot': field 'objectToInstantiate[2]': templates/managers/LevelsManager.json: "
         "object 'LevelsManager': field 'Levels[0]': " + keySound + "is not a WAV file"},
        // Preference files: the run goes on from defaults, the file is kept.
        {"prefs-truncated.json", "prefs.json", Through::Prefs, nullptr, 0,
         "[warning] Preferences file '<temp>/prefs.json' is unusable (it is not valid JSON: at line 1, column 28: syntax error while parsing object key - unexpected end of input; expected string literal); kept it as '<temp>/prefs.json.corrupt-1' and started from defaults"},
        {"prefs-not-an-object.json", "prefs.json", Through::Prefs, nullptr, 0,
         "[warning] Preferences file '<temp>/prefs.json' is unusable (it does not hold a JSON object); kept it as '<temp>/prefs.json.corrupt-1' and started from defaults"},
        {"oversized preferences", "prefs.json", Through::Prefs, [](const fs::path& at, const fs::path&) { Sparse(at, 1024 * 1024 + 1); }, 0,
         "[warning] Preferences file '<temp>/prefs.json' is unusable (it is larger than 1048576 bytes); kept it as '<temp>/prefs.json.corrupt-1' and started from defaults"},
        // Input scripts: a command-line file, exit 2.
        {"inputs-malformed.jsonl", "inputs.jsonl", Through::Inputs, nullptr, 2,
         "tagalong: <temp>/inputs.jsonl: line 2: not a JSON object"},
        {"inputs-unknown-member.jsonl", "inputs.jsonl", Through::Inputs, nullptr, 2,
         "tagalong: <temp>/inputs.jsonl: line 1: unknown member \"force\""},
        {"inputs-time-huge.jsonl", "inputs.jsonl", Through::Inputs, nullptr, 2,
         "tagalong: <temp>/inputs.jsonl: line 2: \"t\": 1e+26 is out of range (0 to 604800)"},
        {"inputs-time-past-double.jsonl", "inputs.jsonl", Through::Inputs, nullptr, 2,
         "tagalong: <temp>/inputs.jsonl: line 2: \"t\": the number 1e400 is too large"},
        {"input script from a pipe", "inputs.jsonl", Through::Inputs, [](const fs::path& at, const fs::path&) { Fifo(at); }, 2,
         "tagalong: <temp>/inputs.jsonl: " + irregular},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const ProgramRun run = Run(c);
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        const std::string shown = Replaced(c.through == Through::Check ? run.out : run.err, _temp.Path().string(), "<temp>");
        EXPECT_EQ(shown, c.message + "\n");
        if (c.through == Through::Check) {
            EXPECT_EQ(run.err, "") << "only the game's own line";
        }
    }
}

// The same paths are fine when they stay inside: a link to a file of the content folder, a tileset
// reached by climbing out of the map's folder and back in.
TEST_F(BrokenContent, PathsThatStayInsideAreRead) {
    // The link's target is another file of the same content folder, so following it does not lead
    // out. It gets a new name, which leaves the linked copies untouched.
    fs::create_symlink(Content() / "defs/characters/bot.json", Content() / "defs/characters/linked.json");
    const std::string level = ReadText(Content() / "levels/level-01.tmj");
    // Guards the replacement below: if the level stopped naming its tileset this way, nothing
    // would be replaced, and the test would pass without trying a climbing path.
    ASSERT_NE(level.find("\"tiles.tsj\""), std::string::npos);
    // From the levels folder the path goes up to the content folder's top and back down to the
    // same tileset. The step up is allowed because the result is still inside.
    std::ofstream(Content() / "levels/climbing.tmj") << Replaced(level, "\"tiles.tsj\"", "\"../levels/tiles.tsj\"");
    const ProgramRun run = Tagalong({"--content", Content().string(), "--check-content", "defs/characters/linked.json",
                                     "levels/climbing.tmj"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Two files are named and two are counted; the tileset reached through the map does not add to
    // the number.
    EXPECT_EQ(run.out, "content: 2 files checked, no problems\n");
}

// The settings files are read by their own readers when named, not taken for broken assets.
TEST_F(BrokenContent, ShippedSettingsFilesCheckClean) {
    // Uses the linked copy just as SetUp left it, so these are the shipped settings unchanged.
    const ProgramRun run = Tagalong({"--content", Content().string(), "--check-content", "config/physics.json",
                                     "config/ads.json", "config/analytics.json"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The count shows that all three were really checked and none was skipped.
    EXPECT_EQ(run.out, "content: 3 files checked, no problems\n");
}

}  // namespace
