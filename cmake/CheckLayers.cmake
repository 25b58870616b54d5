# Holds the sources to the layer table (Layers.cmake), in three ways.
# What the compiler read: after each compile, every project file in the object's dependency list
# (the file the compiler writes with -MD), its source included, must really lie in the source's
# own folder or a folder below it, however the include was spelt (a macro, a comment inside the
# directive, "../") and wherever a link leads: a file is held to the folder its links resolve to.
# A project file is one inside the source or the build tree, wherever those lie (/usr/src too). The
# build runs this for every object (CompileInLayers.sh) and the `layers` test for every object of
# the build tree.
# How includes are spelt: a quoted include names a header by its path from the source root
# ("model/ATREE.h"), in the including file's own folder or a folder below it (where the header is a
# link, the folder it leads to); an include that only resolves relative to the including file
# ("../x/y.h", "dialogs/z.h", "y.h") is refused.
# What the objects call: the `layers` test also reads every symbol a layer's objects use and
# define (CheckLayerSymbols.cmake), so that a call up written without an include, by a declaration
# of its own, is refused even where the program links.
# Headers the build generates are found under the roots given (a folder of generated "<folder>/x.h").
#   cmake -DKESTA_SOURCE_DIR=<source root> [-DKESTA_GENERATED_ROOTS=<dir;...>] -P cmake/CheckLayers.cmake
#   cmake -DKESTA_SOURCE_DIR=<root> -DKESTA_BINARY_DIR=<build> -DKESTA_DEPFILE=<obj.d> -P cmake/CheckLayers.cmake
#   cmake -DKESTA_SOURCE_DIR=<root> -DKESTA_BINARY_DIR=<build> -DKESTA_ALL_OBJECTS=ON [-DKESTA_NINJA=<ninja>]
#         [-DKESTA_LAYER_OBJECTS=<LayerObjects.cmake> -DKESTA_READELF=<readelf>] -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CheckLayerSymbols.cmake)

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
  file(REAL_PATH "${root}" real_root)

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
      else()
        # A header that is a link counts where it leads.
        set(through "")
        if(EXISTS ${root}/${header})
          file(REAL_PATH ${root}/${header} real)
          kesta_tree_path(real_header "${real}" "${real_root}" "")
          if(NOT real_header STREQUAL "" AND NOT real_header STREQUAL header)
            get_filename_component(target ${real_header} DIRECTORY)
            set(through " (a link to ${real_header})")
          endif()
        endif()
        if(NOT target STREQUAL folder AND NOT target IN_LIST below_${folder})
          string(APPEND errors "\n  ${source}: #include \"${header}\"${through}: ${folder}/ may include only itself and the folders below it, and ${target}/ is not below it")
        endif()
      endif()
    endforeach()
  endforeach()
  if(errors)
    message(FATAL_ERROR "Includes that break the layers:${errors}")
  endif()
endfunction()

# A file's path from the source root by where it lies: inside the source tree, or where the build
# publishes a folder's headers (<build>/include/<library>/<folder>/x.h) or generates them
# (<build>/generated/<root>/<folder>/x.h); "" for anything else (system and library headers, the
# build's precompiled header). <abs> is absolute; the build tree, which may lie inside the source
# tree, is looked at first ("" for none).
function(kesta_tree_path out abs root bindir)
  set(rest "")
  string(FIND "${abs}" "${bindir}/" in_build)
  string(FIND "${abs}" "${root}/" in_source)
  if(NOT bindir STREQUAL "" AND in_build EQUAL 0)
    string(LENGTH "${bindir}/" n)
    string(SUBSTRING "${abs}" ${n} -1 inside)
    if(inside MATCHES "^(include|generated)/[^/]+/(.+)$")
      set(rest "${CMAKE_MATCH_2}")
    endif()
  elseif(in_source EQUAL 0)
    string(LENGTH "${root}/" n)
    string(SUBSTRING "${abs}" ${n} -1 rest)
  endif()
  set(${out} "${rest}" PARENT_SCOPE)
endfunction()

# A file's path from the source root by the name a list gives it. A checkout named through a link
# is listed by either name (the compiler keeps the name it was given, a compiler cache writes the
# real one), so the folders above the file are resolved as the roots are; the file itself is not:
# a file that is a link counts where it leads only where it is read.
function(kesta_listed_path out abs root bindir)
  kesta_tree_path(rest "${abs}" "${root}" "${bindir}")
  if(rest STREQUAL "")
    get_filename_component(dir "${abs}" DIRECTORY)
    get_filename_component(name "${abs}" NAME)
    file(REAL_PATH "${dir}" real_dir)
    file(REAL_PATH "${root}" real_root)
    set(real_bindir "")
    if(NOT bindir STREQUAL "")
      file(REAL_PATH "${bindir}" real_bindir)
    endif()
    kesta_tree_path(rest "${real_dir}/${name}" "${real_root}" "${real_bindir}")
  endif()
  set(${out} "${rest}" PARENT_SCOPE)
endfunction()

# Whether <abs> lies inside the source or the build tree, by either name of each.
function(kesta_inside_trees out abs root bindir)
  set(inside FALSE)
  foreach(dir IN ITEMS "${root}" "${bindir}")
    if(dir STREQUAL "")
      continue()
    endif()
    file(REAL_PATH "${dir}" real)
    foreach(form IN ITEMS "${dir}" "${real}")
      string(FIND "${abs}" "${form}/" at)
      if(at EQUAL 0)
        set(inside TRUE)
      endif()
    endforeach()
  endforeach()
  set(${out} ${inside} PARENT_SCOPE)
endfunction()

# What a path in a dependency list starts with when it may be the project's, as a regular
# expression: a path relative to the build folder, or one inside the source or the build tree (as
# given or with links resolved), wherever those trees lie. Everything else is a system or library
# header, the bulk of every list, and is left out before anything is looked at.
function(kesta_project_path_regex out root bindir)
  set(alternatives "[^/]")
  foreach(dir IN ITEMS "${root}" "${bindir}")
    file(REAL_PATH "${dir}" real)
    foreach(form IN ITEMS "${dir}" "${real}")
      string(REGEX REPLACE "([][.()*+?^$|\\{}])" "\\\\\\1" escaped "${form}")
      string(APPEND alternatives "|${escaped}/")
    endforeach()
  endforeach()
  set(${out} "(${alternatives})" PARENT_SCOPE)
endfunction()

# The folder an object of ours is compiled for, by the path the build gave it
# (CMakeFiles/<target>.dir/<folder>/<source>.o, as the build names the object of a source inside the
# source tree); "" for any other object.
function(kesta_object_folder out object)
  set(folder "")
  if(object MATCHES "(^|/)CMakeFiles/[^/]+\\.dir/(.+)$")
    get_filename_component(folder "${CMAKE_MATCH_2}" DIRECTORY)
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# One object's dependency list, its source first (paths as the list gives them: a relative one from
# the folder the build tool really runs in, which a compiler cache writes relative to): every
# project file in it, the source included, must really lie in the source's folder or a folder
# below it. Sources of the test and benchmark harness, and sources the build makes, are not held to
# the table. An object of a folder of the table whose source is not found, or that has no list, is
# refused: an object the check cannot see would pass unchecked. Appends what breaks the layers to
# <out_errors>.
function(kesta_check_object out_errors object deps root bindir)
  file(REAL_PATH "${bindir}" real_bindir)
  set(source "")
  set(source_path "")
  if(deps)
    list(GET deps 0 source)
    # The object belongs to the folder it is compiled in, by the path the build gave its source.
    get_filename_component(abs "${source}" ABSOLUTE BASE_DIR "${real_bindir}")
    kesta_listed_path(source_path "${abs}" "${root}" "${bindir}")
  endif()
  if(source_path STREQUAL "")
    kesta_object_folder(object_folder "${object}")
    if(object_folder IN_LIST KESTA_LAYER_FOLDERS)
      if(source STREQUAL "")
        set(problem "has no list of what its compiler read")
      else()
        set(problem "was compiled from ${source}, which lies in neither the source nor the build tree")
      endif()
      set(${out_errors} "${${out_errors}}\n  ${object} (${object_folder}/) ${problem}, so it cannot be held to the layers" PARENT_SCOPE)
    endif()
    return()
  endif()
  get_filename_component(folder "${source_path}" DIRECTORY)
  string(REGEX MATCH "^[^/]+" top "${folder}")
  if(top IN_LIST KESTA_HARNESS_FOLDERS OR NOT folder IN_LIST KESTA_LAYER_FOLDERS)
    return()
  endif()
  file(REAL_PATH "${root}" real_root)
  set(found "")
  foreach(dep IN LISTS deps)
    file(REAL_PATH "${dep}" real BASE_DIRECTORY "${real_bindir}")
    kesta_tree_path(dep_path "${real}" "${real_root}" "${real_bindir}")
    get_filename_component(dep_folder "${dep_path}" DIRECTORY)
    if(dep_path STREQUAL "")
      # Not the project's where it really lies: the build's own files (its precompiled header), a
      # file outside both trees, or a file named inside them that is a link out of them.
      get_filename_component(abs "${dep}" ABSOLUTE BASE_DIR "${real_bindir}")
      kesta_inside_trees(named_inside "${abs}" "${root}" "${bindir}")
      kesta_inside_trees(really_inside "${real}" "${real_root}" "${real_bindir}")
      if(really_inside OR NOT named_inside)
        continue()
      endif()
      set(problem ", a link out of the source and build trees")
      set(dep_path "${real}")
    elseif(dep_folder STREQUAL folder OR dep_folder IN_LIST below_${folder})
      continue()
    else()
      set(problem ": ${folder}/ may read only itself and the folders below it, and ${dep_folder}/ is not below it")
    endif()
    # Name the file as the list does, too, where that is another path.
    get_filename_component(abs "${dep}" ABSOLUTE BASE_DIR "${real_bindir}")
    kesta_listed_path(listed_path "${abs}" "${root}" "${bindir}")
    if(NOT listed_path STREQUAL "" AND NOT listed_path STREQUAL dep_path)
      string(APPEND dep_path " (through ${listed_path})")
    endif()
    string(APPEND found "\n  ${source_path} reads ${dep_path}${problem}")
  endforeach()
  set(${out_errors} "${${out_errors}}${found}" PARENT_SCOPE)
endfunction()

# The dependency file the compiler wrote with -MD ("object: source header... \\" lines): the object
# in <out_object>, and in <out> a list with the source first, whatever its path, then the project's
# files; what is not the project's is left out early.
function(kesta_read_depfile out_object out depfile root bindir)
  file(READ "${depfile}" text)
  string(REPLACE "\\\n" " " text "${text}")
  string(REGEX MATCH "^[^:]*" object "${text}")
  string(STRIP "${object}" object)
  string(REGEX REPLACE "^[^:]*:[ \t]*" "" text "${text}")
  string(STRIP "${text}" text)
  string(REGEX REPLACE "[ \t\n]+" ";" text "${text}")
  set(source "")
  if(text)
    list(POP_FRONT text source)
  endif()
  kesta_project_path_regex(project "${root}" "${bindir}")
  list(FILTER text INCLUDE REGEX "^${project}")
  set(${out_object} "${object}" PARENT_SCOPE)
  set(${out} ${source} ${text} PARENT_SCOPE)
endfunction()

# Every object the build tree knows, from the build tool's record of what the compiler read
# (Ninja keeps it in its log of dependencies; other generators leave the objects' .d files).
function(kesta_check_all_objects root bindir ninja)
  set(errors "")
  if(ninja AND EXISTS "${bindir}/.ninja_deps")
    # The objects' lines, each one's source (its first entry, whatever its path) and its project
    # files; the regular expression is the same in awk.
    kesta_project_path_regex(project "${root}" "${bindir}")
    # awk reads escapes in an assigned value: each backslash is given twice.
    string(REPLACE "\\" "\\\\" project "${project}")
    execute_process(COMMAND "${ninja}" -C "${bindir}" -t deps
                    COMMAND awk -v "project=^    ${project}"
                            "/^[^ ]/ { print; first = 1; next } first || $0 ~ project { print } { first = 0 }"
                    OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
    string(REGEX REPLACE "\n+" ";" lines "${listing}")
    set(object "")
    set(deps "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([^ ].*): #deps")
        if(NOT object STREQUAL "")
          kesta_check_object(errors "${object}" "${deps}" "${root}" "${bindir}")
        endif()
        set(object "${CMAKE_MATCH_1}")
        set(deps "")
      else()
        # An object the compiler left no list for shows an empty entry: nothing was read.
        string(STRIP "${line}" dep)
        if(NOT dep STREQUAL "")
          list(APPEND deps "${dep}")
        endif()
      endif()
    endforeach()
    if(NOT object STREQUAL "")
      kesta_check_object(errors "${object}" "${deps}" "${root}" "${bindir}")
    endif()
  else()
    file(GLOB_RECURSE depfiles "${bindir}/*.o.d")
    foreach(depfile IN LISTS depfiles)
      kesta_read_depfile(object deps "${depfile}" "${root}" "${bindir}")
      kesta_check_object(errors "${object}" "${deps}" "${root}" "${bindir}")
    endforeach()
  endif()
  if(errors)
    message(FATAL_ERROR "Objects that read across the layers:${errors}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  if(KESTA_DEPFILE)
    kesta_layer_closure()
    kesta_read_depfile(object deps "${KESTA_DEPFILE}" "${KESTA_SOURCE_DIR}" "${KESTA_BINARY_DIR}")
    set(errors "")
    kesta_check_object(errors "${object}" "${deps}" "${KESTA_SOURCE_DIR}" "${KESTA_BINARY_DIR}")
    if(errors)
      message(FATAL_ERROR "An object that reads across the layers:${errors}")
    endif()
  else()
    kesta_check_layers(${KESTA_SOURCE_DIR} "${KESTA_GENERATED_ROOTS}")
    if(KESTA_ALL_OBJECTS OR KESTA_LAYER_OBJECTS)
      kesta_layer_closure()
    endif()
    if(KESTA_ALL_OBJECTS)
      kesta_check_all_objects(${KESTA_SOURCE_DIR} ${KESTA_BINARY_DIR} "${KESTA_NINJA}")
    endif()
    if(KESTA_LAYER_OBJECTS)
      kesta_check_layer_symbols("${KESTA_LAYER_OBJECTS}" "${KESTA_READELF}" "${KESTA_BINARY_DIR}")
    endif()
  endif()
endif()

# In the build: a target every target of ours waits for (see kesta_compile_options), which checks
# again whenever a source changes, and the same check at the end of configuring.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(KESTA_GENERATED_ROOTS ${CMAKE_BINARY_DIR}/generated/resources)
  set(KESTA_LAYER_CHECK ${CMAKE_COMMAND} -DKESTA_SOURCE_DIR=${CMAKE_SOURCE_DIR}
      "-DKESTA_GENERATED_ROOTS=${KESTA_GENERATED_ROOTS}" -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)
  # The test holds every object the build made, and what every layer's objects call, as well as the
  # spelling of every include.
  set(KESTA_LAYER_OBJECTS ${CMAKE_BINARY_DIR}/LayerObjects.cmake)
  set(KESTA_LAYER_TEST ${CMAKE_COMMAND} -DKESTA_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DKESTA_BINARY_DIR=${CMAKE_BINARY_DIR}
      "-DKESTA_GENERATED_ROOTS=${KESTA_GENERATED_ROOTS}" -DKESTA_ALL_OBJECTS=ON -DKESTA_NINJA=${CMAKE_MAKE_PROGRAM}
      -DKESTA_LAYER_OBJECTS=${KESTA_LAYER_OBJECTS} -DKESTA_READELF=${CMAKE_READELF}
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
                             ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake ${CMAKE_CURRENT_LIST_DIR}/CheckLayerSymbols.cmake
                     COMMENT "Checking that every include keeps to the layers")
  add_custom_target(kesta_layers ALL DEPENDS ${CMAKE_BINARY_DIR}/layers.checked)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kesta_check_layers ${CMAKE_SOURCE_DIR} "${KESTA_GENERATED_ROOTS}")
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kesta_write_layer_objects ${CMAKE_SOURCE_DIR} ${KESTA_LAYER_OBJECTS})
endif()
