#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/tiled/TiledMap.h"
#include "../../support/TempFolder.h"

namespace {

std::string MapOn(const std::string& tileset) {
    return R"({"type":"map","orientation":"orthogonal","width":1,"height":1,"tilewidth":16,"tileheight":16,)"
           R"("tilesets":[{"firstgid":1,"source":")" + tileset + R"("}],"layers":[]})";
}

std::string Tileset(int tileWidth, const std::string& image) {
    return R"({"type":"tileset","name":"t","tilewidth":)" + std::to_string(tileWidth) +
           R"(,"tileheight":16,"tilecount":1,"columns":1,"image":")" + image + R"(","imagewidth":16,"imageheight":16})";
}

class TiledTilesetCacheTest : public ::testing::Test {
protected:
    TiledTilesetCacheTest() : _previousRoot(engine::Content::Root()) {
        folder.Write("levels/a.tmj", MapOn("tiles.tsj"));
        folder.Write("levels/deeper/b.tmj", MapOn("../tiles.tsj"));
        folder.Write("levels/tiles.tsj", Tileset(16, "sheet.png"));
        engine::Content::SetRoot(folder.Path());
    }
    ~TiledTilesetCacheTest() override { engine::Content::SetRoot(_previousRoot); }
    TempFolder folder;
    std::filesystem::path _previousRoot;
    engine::TiledTilesetCache cache;
};

void ExpectSameTilesets(const engine::TiledMap& a, const engine::TiledMap& b) {
    ASSERT_EQ(a.tilesets.size(), b.tilesets.size());
    for (size_t i = 0; i < a.tilesets.size(); ++i) {
        EXPECT_EQ(a.tilesets[i].file, b.tilesets[i].file);
        EXPECT_EQ(a.tilesets[i].image, b.tilesets[i].image);
        EXPECT_EQ(a.tilesets[i].tileWidth, b.tilesets[i].tileWidth);
        EXPECT_EQ(a.tilesets[i].firstGid, b.tilesets[i].firstGid);
    }
    EXPECT_EQ(a.filesUsed, b.filesUsed);
}

TEST_F(TiledTilesetCacheTest, MapsSharingATilesetReadItOnceAndGetWhatReadingItAloneGives) {
    const engine::TiledMap a = engine::TiledMap::Read("levels/a.tmj", &cache);
    const engine::TiledMap b = engine::TiledMap::Read("levels/deeper/b.tmj", &cache);
    EXPECT_EQ(cache.Reads(), 1u);
    ExpectSameTilesets(a, engine::TiledMap::Read("levels/a.tmj"));
    ExpectSameTilesets(b, engine::TiledMap::Read("levels/deeper/b.tmj"));
    EXPECT_EQ(b.filesUsed, (std::vector<std::string>{"levels/deeper/b.tmj", "levels/tiles.tsj", "levels/sheet.png"}));
}

TEST_F(TiledTilesetCacheTest, ATilesetSavedBetweenTwoMapsIsReadAgain) {
    EXPECT_EQ(engine::TiledMap::Read("levels/a.tmj", &cache).tilesets.at(0).tileWidth, 16);
    // Rewritten in place, longer.
    folder.Write("levels/tiles.tsj", Tileset(16, "another-sheet.png"));
    EXPECT_EQ(engine::TiledMap::Read("levels/deeper/b.tmj", &cache).tilesets.at(0).image, "levels/another-sheet.png");
    // Saved as editors save, a new file put in its place, of the same length.
    folder.Write("levels/tiles.new", Tileset(32, "another-sheet.png"));
    ASSERT_EQ(std::rename((folder / "levels/tiles.new").c_str(), (folder / "levels/tiles.tsj").c_str()), 0);
    EXPECT_EQ(engine::TiledMap::Read("levels/a.tmj", &cache).tilesets.at(0).tileWidth, 32);
    EXPECT_EQ(cache.Reads(), 3u);
}

TEST_F(TiledTilesetCacheTest, ABrokenTilesetIsRefusedWithTheSameMessageEveryTime) {
    folder.Write("levels/tiles.tsj", R"({"type":"map"})");
    std::string uncached;
    try {
        engine::TiledMap::Read("levels/a.tmj");
    } catch (const engine::ContentError& e) {
        uncached = e.what();
    }
    ASSERT_NE(uncached, "");
    for (int i = 0; i < 2; ++i) {
        try {
            engine::TiledMap::Read("levels/a.tmj", &cache);
            ADD_FAILURE() << "a broken tileset was read";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.what(), uncached);
        }
    }
    folder.Write("levels/tiles.tsj", Tileset(16, "sheet.png"));
    EXPECT_EQ(engine::TiledMap::Read("levels/a.tmj", &cache).tilesets.at(0).image, "levels/sheet.png");
}

}  // namespace
