#pragma once

namespace wb {

class TypeRegistry;

// The advertising components a scene file may name.
void RegisterAdsComponents(TypeRegistry& registry);

} // namespace wb
