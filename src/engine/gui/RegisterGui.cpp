/*
 * Registers the widget component types under the names templates use, so it has to run before a
 * template that names one of them is loaded.
 */
#include "engine/gui/RegisterGui.h"

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/RichTextLabel.h"
#include "engine/gui/TextLabel.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterGuiComponents() {
    // Templates refer to these strings, so changing one breaks those that use it.
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<TextLabel>("TextLabel");
    ComponentRegistry::Register<RichTextLabel>("RichTextLabel");
    ComponentRegistry::Register<Button>("Button");
}

}  // namespace engine
