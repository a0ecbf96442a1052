#pragma once

#include <string>

namespace wb {

class GameObject;

// Labels are world texts (TextMesh) or UI texts (Text); these read and write whichever the object
// has, the world text first, so code that shows a score or a caption does not care which kind the
// scene gave it.

// False, and nothing changes, when the object is missing or shows no text.
bool SetLabel(GameObject* object, const std::string& text);
// Empty when the object is missing or shows no text.
std::string GetLabel(const GameObject* object);
// The object at or below `object` that shows a text, inactive ones included (a hidden label still
// gets its text): the first world text, else the first UI text; null when there is none.
GameObject* FindLabel(const GameObject* object);

} // namespace wb
