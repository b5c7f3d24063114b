#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
class SceneObject;
}

namespace tagalong {

// A small picture of a level, drawn from its template rather than stored: one pixel a cell of its
// tile maps, the solid ground, the keys and the door on the sky. Made once and kept by whoever
// shows it; the sprite points into the texture, so the picture does not move.
class LevelPicture {
public:
    static constexpr engine::Color SKY = engine::Color::Rgb(0x2e3a63);
    static constexpr engine::Color GROUND = engine::Color::Rgb(0x7cc353);
    static constexpr engine::Color KEY = engine::Color::Rgb(0xffd23c);
    static constexpr engine::Color DOOR = engine::Color::Rgb(0xff7a3a);

    explicit LevelPicture(const engine::SceneObject& levelRoot);
    LevelPicture(const LevelPicture&) = delete;
    LevelPicture& operator=(const LevelPicture&) = delete;

    const engine::Texture& Texture() const { return *_texture; }
    const engine::Sprite& Sprite() const { return _sprite; }

private:
    std::unique_ptr<engine::Texture> _texture;
    engine::Sprite _sprite;
};

}  // namespace tagalong
