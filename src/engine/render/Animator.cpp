/*
 * Plays frame clips: a trigger selects the state, elapsed scene time selects the frame, and Show
 * puts the resulting sprite on the SpriteRenderer of the same object. ReadFields loads the
 * controller and palette and builds the clips; OnCreate builds them if they are still missing and
 * enters the initial state. From then on SetTrigger and OnFrame drive the shared state index,
 * frame and time. A state index of -1 means nothing plays yet.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/render/AnimatorDef.h"
#include "engine/render/PixelArt.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace engine {

void Animator::SetTrigger(std::string_view trigger) {
    if (_lastTrigger != trigger) _lastTrigger = trigger;
    bool counted = false;
    for (auto& [name, count] : _counts)
        if (name == trigger) {
            ++count;
            counted = true;
            break;
        }
    if (!counted) _counts.emplace_back(std::string(trigger), 1);

    // Before OnCreate the state is -1, so a trigger sent that early is counted but moves nothing.
    if (!controller || _state < 0) return;
    for (const AnimatorDef::Transition& t : controller->transitions) {
        if (t.trigger != trigger || (t.from >= 0 && t.from != _state)) continue;
        // A match that leads to the current state without restart still ends the search, and the
        // clip runs on undisturbed.
        if (t.to != _state || t.restart) Enter(t.to);
        return;
    }
}

int Animator::TriggerCount(std::string_view trigger) const {
    for (auto& [name, count] : _counts)
        if (name == trigger) return count;
    return 0;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return controller && _state >= 0 ? controller->states[_state].name : none;
}

const Sprite* Animator::CurrentSprite() const {
    if (_state < 0 || _state >= static_cast<int>(_clips.size()) || _clips[_state].empty()) return nullptr;
    return _clips[_state][_frame];
}

void Animator::ReadFields(Fields& fields) {
    fields.Read("controller", controller);
    fields.Read("palette", palette);
    BuildClips(&fields);
}

// Keeps one clip per controller state, in the same order, so _state indexes both lists. With
// fields a frame missing from the palette is reported; without them the authored frame is shown
// instead.
void Animator::BuildClips(Fields* fields) {
    _clips.clear();
    if (!controller) return;
    for (const AnimatorDef::State& state : controller->states) {
        std::vector<const Sprite*>& clip = _clips.emplace_back();
        for (const Sprite* frame : state.frames) {
            const Sprite* shown = frame;
            if (!palette.empty()) {
                shown = frame->sheet ? frame->sheet->InPalette(*frame, palette) : nullptr;
                if (!shown && fields)
                    fields->Fail("palette", "frame '" + frame->reference + "' has no palette '" + palette + "'");
                if (!shown) shown = frame;
            }
            clip.push_back(shown);
        }
    }
}

void Animator::OnCreate() {
    // Code may set the controller or palette after construction instead of authoring them.
    if (controller && _clips.size() != controller->states.size()) BuildClips(nullptr);
    // Must follow the building of the clips, because Enter shows the first frame at once.
    if (controller && _state < 0) Enter(controller->initialState);
}

void Animator::OnStart() { Show(); }   // a sprite renderer added after the animator gets its frame too

void Animator::Enter(int state) {
    _state = state;
    _frame = 0;
    _stateTime = 0;
    Show();
}

void Animator::OnFrame() {
    if (!controller || _state < 0) return;
    const AnimatorDef::State& state = controller->states[_state];
    _stateTime += GetScene() ? GetScene()->FrameDeltaTime() : 0;
    const int count = static_cast<int>(state.frames.size());
    // The small addition keeps a sum of frame times that lands just under a whole step from
    // showing the old frame one tick longer.
    const int step = static_cast<int>(std::floor(_stateTime * state.rate + 1e-6));
    // With 3 frames at rate 8, 0.5 s gives step 4: a looping clip shows frame 1, the other kind
    // stays on frame 2.
    const int frame = state.loop ? step % count : std::min(step, count - 1);
    if (frame != _frame) {
        _frame = frame;
        Show();
    }
}

void Animator::Show() {
    if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = CurrentSprite();
}

}  // namespace engine
