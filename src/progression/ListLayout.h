#pragma once

namespace wb {

class GameObject;

// Small steps the list screens share to pin their bars and hang their lists, in world units. An
// object's extent is its collider's; an object without one has none.
namespace ListLayout {

// Half the height of the object's collider; 0 without one (or without an object).
float HalfHeight(const GameObject* object);
// How far the collider's top edge lies above the object's origin.
float TopAboveOrigin(const GameObject* object);
// Moves the object vertically to the world y; x and z stay. Nothing without an object.
void SetY(GameObject* object, float y);
// Shows the bar's "TV" child while no touch has been seen and its "NonTV" child once it has.
void ShowInputHints(GameObject* bar);

} // namespace ListLayout
} // namespace wb
