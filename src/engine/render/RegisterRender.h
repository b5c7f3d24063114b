#pragma once

namespace engine {

// Makes the drawing components ("Camera", "SpriteRenderer", "TileMap", "Animator") and the
// drawing assets ("PixelArt", "AnimatorDef") known to templates and the asset library.
void RegisterRenderComponents();

}  // namespace engine
