#include "engine/render/RegisterRender.h"

#include "engine/render/Animator.h"
#include "engine/render/AnimatorDef.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelArt.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ImageLayer.h"
#include "engine/render/TileMap.h"
#include "engine/scene/Asset.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<TileMap>("TileMap");
    ComponentRegistry::Register<ImageLayer>("ImageLayer");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Animator>("Animator");
    AssetLibrary::Register<PixelArt>("PixelArt");
    AssetLibrary::Register<AnimatorDef>("AnimatorDef");
}

}  // namespace engine
