#pragma once
// A display that hands the game's drawing on to another display and, for the frames it is asked
// to, writes down every call: what the bare SDL program then draws, the same textures at the same
// places, without the game.
#include <vector>

#include "engine/render/Display.h"
#include "engine/render/Renderer.h"

namespace bench {

struct DrawCall {
    enum Kind { Clear, Fill, Texture, Clip, NoClip } kind = Clear;
    const engine::Texture* texture = nullptr;
    engine::RectI src;
    engine::RectF dst;                  // the destination, or the clip rectangle
    engine::DrawStyle style;
    engine::Color color;
};

class RecordingRenderer final : public engine::Renderer {
public:
    explicit RecordingRenderer(engine::Renderer& inner) : _inner(inner) {}
    bool recording = false;
    std::vector<DrawCall> calls;

    engine::SizeI OutputSize() const override { return _inner.OutputSize(); }
    void Clear(engine::Color color) override;
    void FillRect(const engine::RectF& dst, engine::Color color) override;
    void DrawTexture(const engine::Texture& texture, const engine::RectI& src, const engine::RectF& dst,
                     const engine::DrawStyle& style) override;
    void SetClip(const engine::RectF* clip) override;
    bool HasClip() const override { return _inner.HasClip(); }
    engine::RectF Clip() const override { return _inner.Clip(); }
    // A recorded frame is drawn call by call, so the replay draws what the game would without pictures.
    bool KeepsPictures() const override { return !recording && _inner.KeepsPictures(); }
    engine::Renderer* Picture(engine::SizeI size) override { return recording ? nullptr : _inner.Picture(size); }
    void ShowPicture(const engine::RectI& shown, int fromX, int fromY, engine::Color rest) override {
        _inner.ShowPicture(shown, fromX, fromY, rest);
    }

private:
    engine::Renderer& _inner;
};

class RecordingDisplay final : public engine::Display {
public:
    explicit RecordingDisplay(engine::Display& inner) : _inner(inner), _renderer(inner.GetRenderer()) {}
    RecordingRenderer& Recorder() { return _renderer; }

    engine::Renderer& GetRenderer() override { return _renderer; }
    engine::SizeI PixelSize() const override { return _inner.PixelSize(); }
    void BeginDraw() override { _inner.BeginDraw(); }
    void AskVSyncCount(int count) override { _inner.AskVSyncCount(count); }
    void Present() override { _inner.Present(); }
    bool SaveScreenshot(const std::string& path, std::string& error) override { return _inner.SaveScreenshot(path, error); }

private:
    engine::Display& _inner;
    RecordingRenderer _renderer;
};

}  // namespace bench
