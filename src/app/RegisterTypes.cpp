/*
 * Runs the registration function of each module in turn, the engine's physics, render and gui
 * modules first and the game's own modules after them. Nothing is caught here, so an exception
 * from one module skips those after it.
 */
#include "app/RegisterTypes.h"

#include "characters/RegisterCharacters.h"
#include "core/RegisterCore.h"
#include "engine/gui/RegisterGui.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "game/RegisterGame.h"
#include "mechanisms/RegisterMechanisms.h"
#include "monetization/RegisterMonetization.h"
#include "themes/RegisterThemes.h"
#include "ui/RegisterUi.h"

namespace tagalong {

void RegisterTypes() {
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterGuiComponents();
    RegisterCoreComponents();
    RegisterThemeComponents();
    RegisterGameComponents();
    RegisterCharacterComponents();
    RegisterMechanismsComponents();
    RegisterUiComponents();
    RegisterMonetizationComponents();
}

}  // namespace tagalong
