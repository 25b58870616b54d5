/*
 * Joins a name and a suffix, cutting the name only when together they pass 255 bytes.
 */
#include "platform/base/FileNameFit.h"

#include <cstdint>
#include <cstdio>

std::string FitNameBeside(std::string_view name, std::string_view added) {
  if (name.size() + added.size() <= kMaxFileNameBytes) return std::string(name) + std::string(added);
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char tag[16];
  std::snprintf(tag, sizeof tag, "~%08x", static_cast<unsigned>(hash));
  // With ".lock", the tail "~xxxxxxxx.lock" is 14 bytes, leaving 241 for the name.
  const std::string tail = tag + std::string(added);
  return std::string(NameStartFitting(name, tail.size())) + tail;
}
