// A frame of the busiest level with the interface on top at 1920x1080 on the software renderer,
// against the bare SDL program drawing the same textures at the same places. The bare side replays
// the calls of one recorded game frame, naive and pre-stretched; their pixels are compared to make
// sure they draw the same.
#include <cstdio>

#include "BareSdlFrame.h"
#include "GameSession.h"
#include "Interleaved.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"

long AllocationCount();   // AllocationCount.cpp

namespace bench {

int RunDrawCase(bool smoke) {
    PrepareGameProcess();
    GameSession game({11, true, false, true});
    if (!game.PlayLevel(BUSIEST_LEVEL)) return 1;
    for (int i = 0; i < 90; ++i) game.RunFrame();   // the key counter and controls are in place
    RecordingRenderer& recorder = *game.Recorder();
    recorder.recording = true;
    game.RunFrame();
    recorder.recording = false;
    const std::vector<DrawCall> calls = recorder.calls;

    BareSdlFrame bare(1920, 1080), stretched(1920, 1080, true);
    bare.Draw(calls);
    int textures = 0, differing = 0, compared = 0;
    for (const DrawCall& c : calls) textures += c.kind == DrawCall::Texture;
    // The game's latest frame differs from the recorded one only where characters moved on: count.
    game.Scene().SetWorldPaused(true);
    recorder.calls.clear();
    recorder.recording = true;
    game.RunFrame();
    recorder.recording = false;
    bare.Draw(recorder.calls);
    stretched.Draw(recorder.calls);
    int stretchedDiffering = 0;
    auto differs = [&](uint32_t p, int x, int y) {
        const engine::Color g = game.Display()->PixelAt(x, y);
        return g.r != uint8_t(p >> 16) || g.g != uint8_t(p >> 8) || g.b != uint8_t(p);
    };
    for (int y = 0; y < 1080; y += 3)
        for (int x = 0; x < 1920; x += 3, ++compared) {
            differing += differs(bare.PixelAt(x, y), x, y);
            stretchedDiffering += differs(stretched.PixelAt(x, y), x, y);
        }
    // The same frame drawn as the timed frames are, the level's background and tile layer copied
    // from the picture kept of them: the second frame makes the picture, the third shows it.
    const engine::RenderSystem& render = *engine::RenderSystem::Of(game.Scene());
    const int picturesBefore = render.GetBackdrop().PicturesDrawn();
    game.RunFrame();
    game.RunFrame();
    int backdropDiffering = 0;
    for (int y = 0; y < 1080; y += 3)
        for (int x = 0; x < 1920; x += 3) backdropDiffering += differs(bare.PixelAt(x, y), x, y);
    const bool backdropUsed = render.GetBackdrop().PicturesDrawn() > picturesBefore;
    game.Scene().SetWorldPaused(false);
    stretched.Draw(calls);   // every stretched copy made before the timing

    long allocations = 0, frames = 0;
    const int perRound = smoke ? 1 : 5, rounds = smoke ? 3 : 41;
    auto gameFrames = [&] {
        const long before = AllocationCount();
        for (int i = 0; i < perRound; ++i) game.RunFrame();
        allocations += AllocationCount() - before;
        frames += perRound;
        return perRound;
    };
    auto replay = [&](BareSdlFrame& side) {
        return [&side, &calls, perRound] {
            for (int i = 0; i < perRound; ++i) side.Draw(calls);
            return perRound;
        };
    };
    const SideBySide t = Interleave(rounds, gameFrames, replay(bare));
    const SideBySide s = Interleave(rounds, gameFrames, replay(stretched));
    Report("draw.game_ms", t.game * 1e3);
    Report("draw.bare_ms", t.bare * 1e3);
    Report("draw.ratio", t.Ratio());
    Report("draw.textures_drawn", textures);
    Report("draw.pixels_differing_share", double(differing) / double(compared));
    Report("draw.backdrop_used", backdropUsed ? 1 : 0);
    Report("draw.backdrop_pixels_differing_share", double(backdropDiffering) / double(compared));
    Report("draw.stretched_game_ms", s.game * 1e3);
    Report("draw.stretched_ms", s.bare * 1e3);
    Report("draw.stretched_ratio", s.Ratio());
    Report("draw.stretched_pixels_differing_share", double(stretchedDiffering) / double(compared));
    Report("draw.allocs_per_frame", double(allocations) / double(std::max(frames, 1L)));
    const auto* sdl = dynamic_cast<engine::SdlRenderer*>(&game.Display()->GetRenderer());
    const engine::ScaledCopies* copies = sdl ? sdl->Copies() : nullptr;
    Report("draw.scaled_copies", copies ? copies->CopiesHeld() : 0);
    Report("draw.scaled_copies_kb", copies ? double(copies->PixelsHeld()) * 4 / 1024 : 0);
    return 0;
}

}  // namespace bench
