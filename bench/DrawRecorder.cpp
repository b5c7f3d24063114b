/*
 * While recording is on, each drawing call is appended to the list before it is forwarded
 * unchanged, so the picture is the same either way. Textures are kept as pointers and must outlive
 * the list.
 */
#include "DrawRecorder.h"

namespace bench {

void RecordingRenderer::Clear(engine::Color color) {
    if (recording) calls.push_back({DrawCall::Clear, nullptr, {}, {}, {}, color});
    _inner.Clear(color);
}

void RecordingRenderer::FillRect(const engine::RectF& dst, engine::Color color) {
    if (recording) calls.push_back({DrawCall::Fill, nullptr, {}, dst, {}, color});
    _inner.FillRect(dst, color);
}

void RecordingRenderer::DrawTexture(const engine::Texture& texture, const engine::RectI& src,
                                    const engine::RectF& dst, const engine::DrawStyle& style) {
    if (recording) calls.push_back({DrawCall::Texture, &texture, src, dst, style, {}});
    _inner.DrawTexture(texture, src, dst, style);
}

void RecordingRenderer::SetClip(const engine::RectF* clip) {
    // A null clip is written as NoClip with an empty rectangle, so a replay can tell lifting the
    // clip from setting one.
    if (recording) calls.push_back({clip ? DrawCall::Clip : DrawCall::NoClip, nullptr, {}, clip ? *clip : engine::RectF{}, {}, {}});
    _inner.SetClip(clip);
}

}  // namespace bench
