# Holds what the layers' objects call to the layer table (Layers.cmake). An include of a higher
# folder's header is refused by what the compiler read (CheckLayers.cmake); a function of a higher
# folder declared by hand is not, and the program, which links every layer, links the call. So the
# `layers` test reads the symbols of every layer's objects: a symbol a folder uses (undefined in
# its objects) that neither it nor a folder below it defines, and a folder not below it does, is a
# call up the layers. Symbols no layer defines are the system's and the libraries'.
# Configuring writes which objects each folder's targets are made of (kesta_write_layer_objects):
#   set(KESTA_LAYER_TARGETS <target>...)
#   set(KESTA_LAYER_FOLDER_<target> <folder>)   set(KESTA_LAYER_OBJECTS_<target> <object>...)
# CheckLayers.cmake reads it back with -DKESTA_LAYER_OBJECTS=<file> -DKESTA_READELF=<readelf>.

# Every build-system target of <dir> and the directories below it.
function(kesta_directory_targets out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    kesta_directory_targets(more ${subdir})
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Writes <file> at the end of configuring: every target that compiles sources of a folder of the
# table, with that folder and its objects. The test and benchmark harness's targets are left out;
# a target that compiles the sources of several folders stops configuring, as no one folder's
# place in the table would hold it.
function(kesta_write_layer_objects root file)
  kesta_layer_closure()
  kesta_directory_targets(targets ${root})
  set(names "")
  set(content "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH from_root ${root} ${dir})
    string(REGEX MATCH "^[^/]+" top "${from_root}")
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
       OR top IN_LIST KESTA_HARNESS_FOLDERS)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(folders "")
    foreach(source IN LISTS sources)
      if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(c|cc|cpp)$")
        continue()
      endif()
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH source ${root} ${source})
      get_filename_component(folder ${source} DIRECTORY)
      if(folder IN_LIST KESTA_LAYER_FOLDERS)
        list(APPEND folders ${folder})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    list(LENGTH folders count)
    if(count GREATER 1)
      message(FATAL_ERROR "${target} compiles the sources of ${folders}: each folder is a library of its own, held to its own place in cmake/Layers.cmake")
    elseif(count EQUAL 1)
      list(APPEND names ${target})
      string(APPEND content "set(KESTA_LAYER_FOLDER_${target} ${folders})\n"
                            "set(KESTA_LAYER_OBJECTS_${target} \"$<TARGET_OBJECTS:${target}>\")\n")
    endif()
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "set(KESTA_LAYER_TARGETS ${names})\n${content}")
endfunction()

# Reads the symbols of every target <file> lists with <readelf> (listings kept under <bindir>) and
# stops with every call up the layers it finds. Needs the table's closure (kesta_layer_closure).
function(kesta_check_layer_symbols file readelf bindir)
  include(${file})
  set(listings ${bindir}/CMakeFiles/layer_symbols)
  file(REMOVE_RECURSE ${listings})
  file(MAKE_DIRECTORY ${listings})
  set(operands "")
  foreach(target IN LISTS KESTA_LAYER_TARGETS)
    set(folder ${KESTA_LAYER_FOLDER_${target}})
    set(objects ${KESTA_LAYER_OBJECTS_${target}})
    list(LENGTH objects count)
    if(count EQUAL 1)
      # readelf names each file it lists only when it is given more than one.
      list(APPEND objects ${objects})
    endif()
    execute_process(COMMAND ${readelf} --syms --wide ${objects}
                    OUTPUT_FILE ${listings}/${target}.txt RESULT_VARIABLE rc ERROR_VARIABLE error)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "The symbols of ${target} (${folder}/) cannot be read; build it first:\n${error}")
    endif()
    string(REPLACE ";" "," reach ",${folder};${below_${folder}},")
    list(APPEND operands folder=${folder} reach=${reach} ${listings}/${target}.txt)
  endforeach()
  execute_process(COMMAND awk -f ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LayerSymbols.awk ${operands}
                  COMMAND sort COMMAND c++filt
                  OUTPUT_VARIABLE found COMMAND_ERROR_IS_FATAL ANY)
  if(found)
    message(FATAL_ERROR "Calls up the layers, to what only a folder that is not below the caller defines "
                        "(a folder may call only itself and the folders below it):\n${found}")
  endif()
endfunction()
