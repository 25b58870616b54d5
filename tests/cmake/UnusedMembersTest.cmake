# The check for functions that the program never calls (cmake/UnusedMembers.awk) run on a small tree
# made here: it must name the members defined in their class and out of line and the free functions
# that only their own declarations and definitions name, those that only a test calls (marked so),
# and a kept name that is defined nowhere, and nothing that the program calls or overrides, or that
# is kept. That the project's own tree passes is the `unused_members` test.
#   cmake -DKESTA_SOURCE_DIR=<source root> -DKESTA_SCRATCH=<empty folder> -P tests/cmake/UnusedMembersTest.cmake
cmake_minimum_required(VERSION 3.25)

set(tree ${KESTA_SCRATCH})
file(REMOVE_RECURSE ${tree})
file(WRITE ${tree}/model/Thing.h [[
#pragma once
class Thing : public Base {
 public:
  int Used() const { return 1; }
  int Idle() const { return 2; }
  int Called();
  int Forgotten();
  int Forgotten(int n);
  int Kept();
  int Probed();
  void Handler() override;
};
]])
file(WRITE ${tree}/model/Thing.cpp [[
#include "model/Thing.h"
// Idle() and Forgotten() named in a comment, or in a text, are no use of them.
static const char* kName = "Idle Forgotten";
int Thing::Called() { return Used(); }
int Thing::Forgotten() { return 3; }
int Thing::Forgotten(int n) { return n; }
int Thing::Kept() { return 4; }
int Thing::Probed() { return 5; }
void Thing::Handler() {}
/* Forgotten()
   Idle() */
int Start(Thing& thing) { return thing.Called(); }
]])
file(WRITE ${tree}/model/Helpers.h [[
#pragma once
int Twice(int n);
const char* Spare(int n);
inline int Offered() { return 1; }
bool Checked(const char* text);
]])
file(WRITE ${tree}/model/Helpers.cpp [[
#include "model/Helpers.h"
int Twice(int n) { return n * 2; }
const char* Spare(int n) {
  return n ? "Twice" : "";
}
bool Checked(const char* text) { return text != nullptr; }
int Begin(const char* text) { return Checked(text) ? Start(thing) : 0; }
]])
file(WRITE ${tree}/tests/model/ThingTest.cpp "int Probe(Thing& thing) { return thing.Probed() + Twice(2); }\n")

execute_process(COMMAND awk -v kept=Thing::Kept,Thing::Gone,Offered -f ${KESTA_SOURCE_DIR}/cmake/UnusedMembers.awk
                        ${tree}/model/Thing.h ${tree}/model/Thing.cpp ${tree}/model/Helpers.h ${tree}/model/Helpers.cpp user=1 ${tree}/tests/model/ThingTest.cpp
                OUTPUT_VARIABLE found COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "${tree}/" "" found "${found}")
string(STRIP "${found}" found)
string(REPLACE "\n" ";" found "${found}")
list(SORT found)
set(expected "kept: Thing::Gone is defined nowhere" "model/Helpers.cpp: Begin" "model/Helpers.cpp: Spare"
    "model/Helpers.cpp: Twice (only tests)" "model/Thing.cpp: Thing::Forgotten" "model/Thing.cpp: Thing::Probed (only tests)"
    "model/Thing.h: Thing::Idle")
if(NOT found STREQUAL expected)
  list(JOIN found "\n" found)
  list(JOIN expected "\n" expected)
  message(FATAL_ERROR "The check for members that nothing calls found:\n${found}\nand must find:\n${expected}")
endif()
