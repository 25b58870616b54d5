#pragma once
// Blocks whose layout our own code lays out itself: COM strings, the editing control's strings and
// line blocks, the arrays of the automation boundary. They come from operator new like every other
// allocation of the process, so a block that cannot be had is std::bad_alloc, never a null pointer
// that a caller may read as empty, and a test that makes operator new fail reaches these as well.
#include <cstddef>

// A block of at least `bytes` bytes, aligned for any type; throws std::bad_alloc.
void* AllocateRaw(std::size_t bytes);
// Gives back a block of AllocateRaw; null is nothing.
void FreeRaw(void* block) noexcept;
