# Holds the sources to the layer table (Layers.cmake), in two ways.
# What the compiler read: after each compile, every project header in the object's dependency list
# (the file the compiler writes with -MD) must lie in the source's own folder or a folder below it,
# however the include was spelt (a macro, a comment inside the directive, "../"). The build runs this
# for every object (CompileInLayers.sh) and the `layers` test for every object of the build tree.
# How includes are spelt: a quoted include names a header by its path from the source root
# ("model/ATREE.h"), in the including file's own folder or a folder below it; an include that only
# resolves relative to the including file ("../x/y.h", "dialogs/z.h", "y.h") is refused.
# Headers the build generates are found under the roots given (a folder of generated "<folder>/x.h").
#   cmake -DKESTA_SOURCE_DIR=<source root> [-DKESTA_GENERATED_ROOTS=<dir;...>] -P cmake/CheckLayers.cmake
#   cmake -DKESTA_SOURCE_DIR=<root> -DKESTA_BINARY_DIR=<build> -DKESTA_DEPFILE=<obj.d> -P cmake/CheckLayers.cmake
#   cmake -DKESTA_SOURCE_DIR=<root> -DKESTA_BINARY_DIR=<build> -DKESTA_ALL_OBJECTS=ON -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# The source tree's top folders, build trees and hidden folders left out.
function(kesta_source_folders out root)
  file(GLOB tops LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  set(kept "")
  foreach(top IN LISTS tops)
    if(IS_DIRECTORY ${root}/${top} AND NOT top MATCHES "^(\\.|build$)" AND NOT EXISTS ${root}/${top}/CMakeCache.txt)
      list(APPEND kept ${top})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# Every folder of the table in KESTA_LAYER_FOLDERS, and the folders below each in below_<folder>
# (the table's closure), set in the caller's scope.
macro(kesta_layer_closure)
  set(KESTA_LAYER_FOLDERS "")
  foreach(entry IN LISTS KESTA_LAYERS)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 folder)
    set(below "")
    list(LENGTH parts n)
    if(n GREATER 1)
      list(GET parts 1 direct)
      string(REPLACE "," ";" direct "${direct}")
      foreach(lower IN LISTS direct)
        if(NOT lower IN_LIST KESTA_LAYER_FOLDERS)
          message(FATAL_ERROR "Layers.cmake: ${folder} stands on ${lower}, which is not listed before it")
        endif()
        list(APPEND below ${lower} ${below_${lower}})
      endforeach()
      list(REMOVE_DUPLICATES below)
    endif()
    set(below_${folder} ${below})
    list(APPEND KESTA_LAYER_FOLDERS ${folder})
  endforeach()
endmacro()

function(kesta_check_layers root generated)
  kesta_layer_closure()

  kesta_source_folders(tops ${root})
  set(sources "")
  foreach(top IN LISTS tops)
    file(GLOB_RECURSE found RELATIVE ${root} ${root}/${top}/*.h ${root}/${top}/*.cpp ${root}/${top}/*.cc)
    list(APPEND sources ${found})
  endforeach()

  set(errors "")
  foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    string(REGEX MATCH "^[^/]+" top "${folder}")
    if(top IN_LIST KESTA_HARNESS_FOLDERS)
      set(harness TRUE)
    elseif(folder IN_LIST KESTA_LAYER_FOLDERS)
      set(harness FALSE)
    else()
      string(APPEND errors "\n  ${source}: folder ${folder}/ has no place in the layer table (cmake/Layers.cmake)")
      continue()
    endif()
    file(STRINGS ${root}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "[\"<]([^\">]*)[\">]" _ "${line}")
      set(header "${CMAKE_MATCH_1}")
      if(line MATCHES "#[ \t]*include[ \t]*<")
        # A system or library header, unless it names one of ours.
        string(REGEX MATCH "^[^/]+" first "${header}")
        if(NOT EXISTS ${root}/${header} OR NOT IS_DIRECTORY ${root}/${first})
          continue()
        endif()
      endif()
      get_filename_component(target ${header} DIRECTORY)
      set(exists FALSE)
      foreach(dir IN ITEMS ${root} ${generated})
        if(EXISTS ${dir}/${header})
          set(exists TRUE)
        endif()
      endforeach()
      if(header MATCHES "(^|/)\\.\\.?/" OR target STREQUAL "")
        string(APPEND errors "\n  ${source}: #include \"${header}\" reaches relative to the file; name it by its path from the source root")
      elseif(NOT exists AND EXISTS ${root}/${folder}/${header})
        string(APPEND errors "\n  ${source}: #include \"${header}\" reaches relative to the file into ${folder}/${target}/; name it by its path from the source root")
      elseif(NOT exists)
        string(APPEND errors "\n  ${source}: #include \"${header}\" is no project header by its path from the source root")
      elseif(harness)
        continue()
      elseif(NOT target STREQUAL folder AND NOT target IN_LIST below_${folder})
        string(APPEND errors "\n  ${source}: #include \"${header}\": ${folder}/ may include only itself and the folders below it, and ${target}/ is not below it")
      endif()
    endforeach()
  endforeach()
  if(errors)
    message(FATAL_ERROR "Includes that break the layers:${errors}")
  endif()
endfunction()

# The source folder of a file the compiler read (a path as the dependency list gives it, from the
# build folder), or "" for a file that is not the project's: system and library headers, the
# build's precompiled header. A folder's headers reach the compiler through its library's include
# folder (include/<library>/<folder>/x.h) and generated ones through generated/<root>/<folder>/x.h.
function(kesta_dependency_folder out path root bindir)
  get_filename_component(abs "${path}" ABSOLUTE BASE_DIR "${bindir}")
  set(rest "")
  string(FIND "${abs}" "${bindir}/" in_build)
  string(FIND "${abs}" "${root}/" in_source)
  if(in_build EQUAL 0)
    string(LENGTH "${bindir}/" n)
    string(SUBSTRING "${abs}" ${n} -1 inside)
    if(inside MATCHES "^include/[^/]+/(.+)$")
      set(rest "${CMAKE_MATCH_1}")
    elseif(inside MATCHES "^generated/[^/]+/(.+)$")
      set(rest "${CMAKE_MATCH_1}")
    endif()
  elseif(in_source EQUAL 0)
    string(LENGTH "${root}/" n)
    string(SUBSTRING "${abs}" ${n} -1 rest)
  endif()
  set(folder "")
  if(rest)
    get_filename_component(folder "${rest}" DIRECTORY)
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# One object's dependency list, its source first: every project file in it must lie in the source's
# folder or a folder below it. Sources of the test and benchmark harness, and sources the build
# makes, are not held to the table. Appends what breaks the layers to <out_errors>.
function(kesta_check_object out_errors deps root bindir)
  list(POP_FRONT deps source)
  kesta_dependency_folder(folder "${source}" "${root}" "${bindir}")
  string(REGEX MATCH "^[^/]+" top "${folder}")
  if(folder STREQUAL "" OR top IN_LIST KESTA_HARNESS_FOLDERS OR NOT folder IN_LIST KESTA_LAYER_FOLDERS)
    return()
  endif()
  get_filename_component(source_name "${source}" NAME)
  set(found "")
  foreach(dep IN LISTS deps)
    kesta_dependency_folder(dep_folder "${dep}" "${root}" "${bindir}")
    if(NOT dep_folder STREQUAL "" AND NOT dep_folder STREQUAL folder AND NOT dep_folder IN_LIST below_${folder})
      get_filename_component(dep_name "${dep}" NAME)
      string(APPEND found "\n  ${folder}/${source_name} reads ${dep_folder}/${dep_name}: ${folder}/ may read only itself and the folders below it, and ${dep_folder}/ is not below it")
    endif()
  endforeach()
  set(${out_errors} "${${out_errors}}${found}" PARENT_SCOPE)
endfunction()

# The dependency file the compiler wrote with -MD ("object: source header... \" lines), as a list
# with the source first; system headers are left out early, they are the bulk of it.
function(kesta_read_depfile out depfile)
  file(READ "${depfile}" text)
  string(REPLACE "\\\n" " " text "${text}")
  string(REGEX REPLACE "^[^:]*:[ \t]*" "" text "${text}")
  string(REGEX REPLACE "[ \t\n]+" ";" text "${text}")
  list(FILTER text EXCLUDE REGEX "^(/usr/|$)")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Every object the build tree knows, from the build tool's record of what the compiler read
# (Ninja keeps it in its log of dependencies; other generators leave the objects' .d files).
function(kesta_check_all_objects root bindir ninja)
  set(errors "")
  if(ninja AND EXISTS "${bindir}/.ninja_deps")
    execute_process(COMMAND "${ninja}" -C "${bindir}" -t deps COMMAND grep -v "^    /usr/"
                    OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
    string(REGEX REPLACE "\n+" ";" lines "${listing}")
    set(deps "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[^ ].*: #deps")
        if(deps)
          kesta_check_object(errors "${deps}" "${root}" "${bindir}")
        endif()
        set(deps "")
      else()
        # An object the compiler left no list for shows an empty entry: nothing was read.
        string(STRIP "${line}" dep)
        if(NOT dep STREQUAL "")
          list(APPEND deps "${dep}")
        endif()
      endif()
    endforeach()
    if(deps)
      kesta_check_object(errors "${deps}" "${root}" "${bindir}")
    endif()
  else()
    file(GLOB_RECURSE depfiles "${bindir}/*.o.d")
    foreach(depfile IN LISTS depfiles)
      kesta_read_depfile(deps "${depfile}")
      kesta_check_object(errors "${deps}" "${root}" "${bindir}")
    endforeach()
  endif()
  if(errors)
    message(FATAL_ERROR "Objects that read across the layers:${errors}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  if(KESTA_DEPFILE)
    kesta_layer_closure()
    kesta_read_depfile(deps "${KESTA_DEPFILE}")
    set(errors "")
    kesta_check_object(errors "${deps}" "${KESTA_SOURCE_DIR}" "${KESTA_BINARY_DIR}")
    if(errors)
      message(FATAL_ERROR "An object that reads across the layers:${errors}")
    endif()
  else()
    kesta_check_layers(${KESTA_SOURCE_DIR} "${KESTA_GENERATED_ROOTS}")
    if(KESTA_ALL_OBJECTS)
      kesta_layer_closure()
      kesta_check_all_objects(${KESTA_SOURCE_DIR} ${KESTA_BINARY_DIR} "${KESTA_NINJA}")
    endif()
  endif()
endif()

# In the build: a target every target of ours waits for (see kesta_compile_options), which checks
# again whenever a source changes, and the same check at the end of configuring.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(KESTA_GENERATED_ROOTS ${CMAKE_BINARY_DIR}/generated/resources)
  set(KESTA_LAYER_CHECK ${CMAKE_COMMAND} -DKESTA_SOURCE_DIR=${CMAKE_SOURCE_DIR}
      "-DKESTA_GENERATED_ROOTS=${KESTA_GENERATED_ROOTS}" -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)
  # The test holds every object the build made, as well as the spelling of every include.
  set(KESTA_LAYER_TEST ${CMAKE_COMMAND} -DKESTA_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DKESTA_BINARY_DIR=${CMAKE_BINARY_DIR}
      "-DKESTA_GENERATED_ROOTS=${KESTA_GENERATED_ROOTS}" -DKESTA_ALL_OBJECTS=ON -DKESTA_NINJA=${CMAKE_MAKE_PROGRAM}
      -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)
  kesta_source_folders(tops ${CMAKE_SOURCE_DIR})
  set(layered_sources "")
  foreach(top IN LISTS tops)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${top}/*.h ${CMAKE_SOURCE_DIR}/${top}/*.cpp
         ${CMAKE_SOURCE_DIR}/${top}/*.cc)
    list(APPEND layered_sources ${found})
  endforeach()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layers.checked
                     COMMAND ${KESTA_LAYER_CHECK}
                     COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layers.checked
                     DEPENDS ${layered_sources} ${CMAKE_CURRENT_LIST_DIR}/Layers.cmake
                             ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake
                     COMMENT "Checking that every include keeps to the layers")
  add_custom_target(kesta_layers ALL DEPENDS ${CMAKE_BINARY_DIR}/layers.checked)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kesta_check_layers ${CMAKE_SOURCE_DIR} "${KESTA_GENERATED_ROOTS}")
endif()
