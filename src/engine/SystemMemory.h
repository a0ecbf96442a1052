#pragma once

namespace wb {

// Hands memory the program has freed back to the system. The C library keeps freed blocks in its
// heaps for reuse, and after a burst of short-lived allocations (a scene file's parse, pictures
// rasterised) that shows as the game's size for good. Takes a fraction of a millisecond; call it after
// such bursts, never every frame. Does nothing where the C library gives freed memory back by itself.
void ReleaseFreeMemory();
// Makes every large allocation (a picture, a parsed file) a mapping of its own, which goes back to the
// system as soon as it is freed. Left to itself glibc raises that bound after the first large block is
// freed, so later pictures land in the heap and freeing them gives nothing back. Call once at start.
void KeepLargeBlocksApart();
// Lets the program's threads (sound, picture worker, downloads and the libraries' own) share two heaps
// instead of one each: every heap keeps the blocks freed in it, and a thread that allocates little
// would hold a heap's worth for nothing. Call once at start, before the threads begin.
void ShareHeapsBetweenThreads();

} // namespace wb
