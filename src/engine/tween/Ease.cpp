/*
 * Maps progress to an eased value; OutQuad turns 0.5 into 0.5 * 1.5 = 0.75.
 */
#include "engine/tween/Ease.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return t * (2 - t);
    }
    return t;
}

}  // namespace engine
