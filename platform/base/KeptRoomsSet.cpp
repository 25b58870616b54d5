#include "platform/base/KeptRoomsSet.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// What is kept that stands, each made on its work's first run.
struct KeptSets {
  std::mutex lock;
  std::vector<CKeptRoomsSet*> sets;
};

KeptSets& Sets() {
  // Never destroyed: a set made as a function's static may outlive any other static.
  static auto* const sets = new KeptSets;
  return *sets;
}

}  // namespace

CKeptRoomsSet::CKeptRoomsSet() {
  KeptSets& kept = Sets();
  const std::lock_guard<std::mutex> held(kept.lock);
  kept.sets.push_back(this);
}

CKeptRoomsSet::~CKeptRoomsSet() {
  KeptSets& kept = Sets();
  const std::lock_guard<std::mutex> held(kept.lock);
  kept.sets.erase(std::remove(kept.sets.begin(), kept.sets.end(), this), kept.sets.end());
}

void LetKeptRoomsGo() {
  KeptSets& kept = Sets();
  const std::lock_guard<std::mutex> held(kept.lock);
  for (CKeptRoomsSet* set : kept.sets) set->LetGo();
}
