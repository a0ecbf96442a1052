#pragma once

namespace wb {

class TypeRegistry;

// Names the camera and the colliders for scene files: "Camera", "BoxCollider2D", "BoxCollider".
void RegisterInputComponents(TypeRegistry& registry);

} // namespace wb
