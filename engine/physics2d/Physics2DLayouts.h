#pragma once
// Lets layouts carry 2D physics: registers "Rigidbody2D" (bodyType "Dynamic", "Kinematic" or
// "Static", simulated, gravityScale, mass), "CircleCollider2D" (radius), "PolygonCollider2D"
// (points: [[x, y], ...]) and "BoxCollider2D" (size), the colliders with isTrigger and offset.
// Call once at start-up; calling again does nothing.
namespace engine {

void RegisterPhysics2DComponents();

}  // namespace engine
