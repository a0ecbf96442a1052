#pragma once

namespace wb {

class TypeRegistry;

// Registers the arcade's components (the round, its tiles and board, hints, look and sound options)
// so scene files can name them.
void RegisterScrambleComponents(TypeRegistry& registry);

} // namespace wb
