#pragma once

namespace engine {

// Makes "Rigidbody2D", "BoxCollider2D" and "CircleCollider2D" available to object templates.
void RegisterPhysicsComponents();

}  // namespace engine
