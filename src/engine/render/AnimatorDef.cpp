#include "engine/render/AnimatorDef.h"

#include "engine/math/Limits.h"
#include "engine/render/Sprite.h"

namespace engine {

int AnimatorDef::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorDef::ReadFields(Fields& f) {
    const nlohmann::json* statesJson = f.Raw("states");
    if (!statesJson || !statesJson->is_array() || statesJson->empty())
        f.Fail("states", "expected a list of states, at least one");
    states.clear();
    for (size_t i = 0; i < statesJson->size(); ++i) {
        const std::string at = "states[" + std::to_string(i) + "]";
        Fields state((*statesJson)[i], f.File(), at, nullptr, nullptr, nullptr, f.ContextOrNull());
        State s;
        state.Read("name", s.name);
        state.Read("frames", s.frames);
        state.Read("rate", s.rate, {0, 1000});
        state.Read("loop", s.loop);
        state.CheckAllRead();
        if (s.name.empty() || s.name == ANY_STATE) state.Fail("name", "a state needs a name other than \"Any\"");
        if (StateIndex(s.name) >= 0) state.Fail("name", "state '" + s.name + "' is defined twice");
        if (s.frames.empty()) state.Fail("frames", "a state needs at least one frame");
        for (size_t k = 0; k < s.frames.size(); ++k)
            if (!s.frames[k]) state.Fail("frames[" + std::to_string(k) + "]", "a frame cannot be null");
        if (!(s.rate > 0)) state.Fail("rate", "must be above 0");
        states.push_back(std::move(s));
    }

    std::string initial = states.front().name;
    f.Read("initialState", initial);
    initialState = StateIndex(initial);
    if (initialState < 0) f.Fail("initialState", "no state '" + initial + "'");

    transitions.clear();
    const nlohmann::json* transitionsJson = f.Raw("transitions");
    if (!transitionsJson) return;
    if (!transitionsJson->is_array()) f.Fail("transitions", "expected a list of transitions");
    for (size_t i = 0; i < transitionsJson->size(); ++i) {
        Fields transition((*transitionsJson)[i], f.File(), "transitions[" + std::to_string(i) + "]", nullptr, nullptr, nullptr,
                          f.ContextOrNull());
        std::string from = ANY_STATE, to;
        Transition t;
        transition.Read("from", from);
        transition.Read("trigger", t.trigger);
        transition.Read("to", to);
        transition.Read("restart", t.restart);
        transition.CheckAllRead();
        if (t.trigger.empty()) transition.Fail("trigger", "a transition needs a trigger");
        t.from = from == ANY_STATE ? -1 : StateIndex(from);
        if (from != ANY_STATE && t.from < 0) transition.Fail("from", "no state '" + from + "'");
        t.to = StateIndex(to);
        if (t.to < 0) transition.Fail("to", "no state '" + to + "'");
        transitions.push_back(std::move(t));
    }
}

}  // namespace engine
