/*
 * Task-allocator memory comes straight from the raw allocator and returns to it.
 */
#include "platform/com/TaskMemory.h"

#include "platform/base/RawMemory.h"

void* CoTaskMemAlloc(std::size_t size) { return AllocateRaw(size); }

void CoTaskMemFree(void* block) { FreeRaw(block); }
