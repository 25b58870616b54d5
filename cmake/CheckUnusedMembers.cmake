# Holds the layers to having no member function that nothing calls (UnusedMembers.awk): neither the
# program nor its tests. A member defined in its class and one defined out of line are found alike.
#   cmake -DKESTA_SOURCE_DIR=<source root> -P cmake/CheckUnusedMembers.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# Kept though nothing calls them yet: what the outline, its items, the text class, the main frame,
# the rich-text control and its character format offer their callers.
set(KESTA_KEPT_MEMBERS
    ATREE::CountShownBelow ATREE::GetRowTitle ATREE::SetFlag4 ATREE::SetFlag8 ATREE::GetExtraValue
    CDirData::SetFlag16 CRefString::GetBufferSetLength CMainFrame::HasOutlineWindow
    CREditCtrl::SetSelectionColor CCharFormat::ToggleItalic CCharFormat::ToggleStrikeOut)

# The source tree's top folders as the layer check takes them, build trees and hidden folders left
# out, split into the layers' and the harness's.
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${KESTA_SOURCE_DIR} ${KESTA_SOURCE_DIR}/*)
set(layer_sources "")
set(harness_sources "")
foreach(top IN LISTS tops)
  if(NOT IS_DIRECTORY ${KESTA_SOURCE_DIR}/${top} OR top MATCHES "^(\\.|build$)" OR EXISTS ${KESTA_SOURCE_DIR}/${top}/CMakeCache.txt)
    continue()
  endif()
  file(GLOB_RECURSE found ${KESTA_SOURCE_DIR}/${top}/*.h ${KESTA_SOURCE_DIR}/${top}/*.cpp ${KESTA_SOURCE_DIR}/${top}/*.cc)
  if(top IN_LIST KESTA_HARNESS_FOLDERS)
    list(APPEND harness_sources ${found})
  else()
    list(APPEND layer_sources ${found})
  endif()
endforeach()

list(JOIN KESTA_KEPT_MEMBERS "," kept)
execute_process(COMMAND awk -v kept=${kept} -f ${CMAKE_CURRENT_LIST_DIR}/UnusedMembers.awk ${layer_sources} user=1 ${harness_sources}
                COMMAND sort OUTPUT_VARIABLE found COMMAND_ERROR_IS_FATAL ANY)
if(found)
  string(REPLACE "${KESTA_SOURCE_DIR}/" "" found "${found}")
  message(FATAL_ERROR "Members that nothing calls (remove them, or keep them in cmake/CheckUnusedMembers.cmake "
                      "where they are what a class offers its callers):\n${found}")
endif()
