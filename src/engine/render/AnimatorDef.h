#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Asset.h"

namespace engine {

struct Sprite;

// The authored animation state machine of a character (asset type "AnimatorDef"):
//   {"type": "AnimatorDef", "initialState": "Idle",
//    "states": [{"name": "Idle", "frames": ["art/characters.json#player_idle_0", ...], "rate": 6, "loop": true}],
//    "transitions": [{"from": "Any", "trigger": "RunEvent", "to": "Run"}]}
// A transition from "Any" leaves every state. The first transition that matches the trigger and
// the current state is taken; one that leads to the current state restarts it only with "restart".
class AnimatorDef : public Asset {
public:
    static constexpr const char* ANY_STATE = "Any";

    struct State {
        std::string name;
        std::vector<const Sprite*> frames;
        float rate = 8;                 // frames per second
        bool loop = true;               // otherwise the last frame stays
    };
    struct Transition {
        int from = -1;                  // a state index, or -1 for any state
        std::string trigger;
        int to = 0;
        bool restart = false;
    };

    std::vector<State> states;
    std::vector<Transition> transitions;
    int initialState = 0;

    int StateIndex(std::string_view name) const;   // -1 when unknown
    void ReadFields(Fields& fields) override;
};

}  // namespace engine
