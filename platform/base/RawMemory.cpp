/*
 * Raw blocks come from global operator new; zero bytes asks one.
 */
#include "platform/base/RawMemory.h"

#include <new>

void* AllocateRaw(std::size_t bytes) { return ::operator new(bytes == 0 ? 1 : bytes); }

void FreeRaw(void* block) noexcept { ::operator delete(block); }
