#pragma once
#include "engine/scene/Component.h"

namespace engine {

// A widget that draws in its rect: an image or a text label.
class Graphic : public Component {
public:
    bool raycastTarget = true;   // takes pointers (and blocks them from what lies below)

    void ReadFields(Fields& fields) override;
};

}  // namespace engine
