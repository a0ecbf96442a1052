#pragma once

namespace wb {

class TypeRegistry;

// Registers the word-board components (manager, letter board and tiles, answer grid, look toggles and
// the board screens) so scene files can name them.
void RegisterBoardComponents(TypeRegistry& registry);

} // namespace wb
