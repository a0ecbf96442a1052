#pragma once

namespace wb {

class ButtonController;
class GameObject;
class PassThroughPlane;

// Small steps the list screens share to pin their bars and hang their lists, in world units. An
// object's extent is its collider's; an object without one has none.
namespace ListLayout {

// Half the height of the object's collider; 0 without one (or without an object).
float HalfHeight(const GameObject* object);
// How far the collider's top edge lies above the object's origin.
float TopAboveOrigin(const GameObject* object);
// Moves the object vertically to the world y; x and z stay. Nothing without an object.
void SetY(GameObject* object, float y);
// Spreads a bar across the screen: its "Left" and "Right" children move to the safe area's left
// and right edges and its sliced "Panel" child spans the whole screen width.
void SpreadAcrossScreen(GameObject* bar);
// Stretches the bar's sliced "Skirt" child from the bar's lower edge down to the screen's bottom, so
// what scrolls under the bar stays hidden also where the banner would be (there may be none).
void FillBelow(GameObject* bar);
// The height the banner ad takes at the bottom of the screen, in world units through the main
// camera: the house banner's strip is BANNER_HEIGHT units of a canvas made for 1280 x 800 that
// matches width and height alike.
float BannerHeight();
constexpr float BANNER_HEIGHT = 100;
// Hands the buttons in a bar's "Left" and "Right" groups to keyboard navigation.
void AddBarButtons(ButtonController& keys, GameObject* bar);
// The touch surface of the nearest ancestor that has one: the list a button sits on.
PassThroughPlane* EnclosingPlane(const GameObject& object);
// Shows the bar's "TV" child while no touch has been seen and its "NonTV" child once it has.
void ShowInputHints(GameObject* bar);

} // namespace ListLayout
} // namespace wb
