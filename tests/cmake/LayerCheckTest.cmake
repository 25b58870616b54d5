# The layer check (cmake/CheckLayers.cmake) run on small trees made here, one for each way a higher
# layer could be reached without the check seeing it; each must be refused with a message that names
# what broke the layers. That the project's own tree passes is the `layers` test.
#   cmake -DKESTA_SOURCE_DIR=<source root> -DKESTA_SCRATCH=<empty folder> -DKESTA_CXX=<compiler>
#         -DKESTA_READELF=<readelf> -P tests/cmake/LayerCheckTest.cmake
cmake_minimum_required(VERSION 3.25)

set(check ${KESTA_SOURCE_DIR}/cmake/CheckLayers.cmake)
file(REMOVE_RECURSE ${KESTA_SCRATCH})
set(failures "")

# Runs the check with the given definitions; it must fail, and say what <pattern> matches and
# nothing that <not_pattern> matches ("" for no such pattern).
function(expect_refused case pattern not_pattern)
  execute_process(COMMAND ${CMAKE_COMMAND} ${ARGN} -P ${check}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
  if(rc EQUAL 0)
    string(APPEND failures "\n${case}: passed, but must be refused")
  elseif(NOT text MATCHES "${pattern}")
    string(APPEND failures "\n${case}: refused without saying \"${pattern}\":\n${text}")
  elseif(NOT not_pattern STREQUAL "" AND text MATCHES "${not_pattern}")
    string(APPEND failures "\n${case}: refused, but also blames what is allowed (\"${not_pattern}\"):\n${text}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# The object's dependency list <deps> (ARGN) as the build tool's log of dependencies gives it, which
# the `layers` test reads, in a build folder of its own: it must be refused with what <pattern> matches.
function(expect_refused_in_log case pattern root bindir object)
  list(LENGTH ARGN count)
  list(JOIN ARGN "\n    " listing)
  file(WRITE ${bindir}/.ninja_deps "")
  file(WRITE ${bindir}/deps.txt "${object}: #deps ${count}, deps mtime 1 (VALID)\n    ${listing}\n\n")
  file(WRITE ${bindir}/ninja "#!/bin/sh\ncat '${bindir}/deps.txt'\n")
  file(CHMOD ${bindir}/ninja PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  expect_refused("${case}" "${pattern}" "" -DKESTA_SOURCE_DIR=${root} -DKESTA_BINARY_DIR=${bindir}
                 -DKESTA_ALL_OBJECTS=ON -DKESTA_NINJA=${bindir}/ninja)
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# A tree whose model/ has a header that is a link into treeview/, one that is a link out of the
# tree to another checkout's shell/, and a source that is a link into shell/; the build's include
# folder links to the model's header as the build's own does.
set(root ${KESTA_SCRATCH}/links)
set(bindir ${KESTA_SCRATCH}/links-build)
file(WRITE ${root}/treeview/TreePickerImages.h "#pragma once\n")
file(WRITE ${root}/shell/Thing.cpp "int Thing() { return 1; }\n")
file(WRITE ${root}/model/Uses.cpp "#include \"model/PickerAlias.h\"\n")
file(WRITE ${KESTA_SCRATCH}/other/shell/Thing.h "#pragma once\n")
file(CREATE_LINK ../treeview/TreePickerImages.h ${root}/model/PickerAlias.h SYMBOLIC)
file(CREATE_LINK ${KESTA_SCRATCH}/other/shell/Thing.h ${root}/model/Outside.h SYMBOLIC)
file(CREATE_LINK ../shell/Thing.cpp ${root}/model/Moved.cpp SYMBOLIC)
file(MAKE_DIRECTORY ${bindir}/include/kesta_model/model)
file(CREATE_LINK ${root}/model/PickerAlias.h ${bindir}/include/kesta_model/model/PickerAlias.h SYMBOLIC)
file(WRITE ${bindir}/Uses.cpp.o.d
     "Uses.cpp.o: ${root}/model/Uses.cpp /usr/include/stdio.h \\\n ${bindir}/include/kesta_model/model/PickerAlias.h\n")
file(WRITE ${bindir}/Outside.cpp.o.d "Outside.cpp.o: ${root}/model/Uses.cpp ${root}/model/Outside.h\n")
file(WRITE ${bindir}/Moved.cpp.o.d "Moved.cpp.o: ${root}/model/Moved.cpp\n")

expect_refused("an include of a header linked into a higher folder"
               "model/Uses.cpp: #include \"model/PickerAlias.h\".* treeview/ is not below it" ""
               -DKESTA_SOURCE_DIR=${root})
expect_refused("an object that read a header linked into a higher folder"
               "model/Uses.cpp reads treeview/TreePickerImages.h" ""
               -DKESTA_SOURCE_DIR=${root} -DKESTA_BINARY_DIR=${bindir} -DKESTA_DEPFILE=${bindir}/Uses.cpp.o.d)
expect_refused("an object that read a header linked out of the source tree"
               "model/Uses.cpp reads ${KESTA_SCRATCH}/other/shell/Thing.h \\(through model/Outside.h\\), a link out" ""
               -DKESTA_SOURCE_DIR=${root} -DKESTA_BINARY_DIR=${bindir} -DKESTA_DEPFILE=${bindir}/Outside.cpp.o.d)
expect_refused("an object compiled from a source linked into a higher folder"
               "model/Moved.cpp reads shell/Thing.cpp" ""
               -DKESTA_SOURCE_DIR=${root} -DKESTA_BINARY_DIR=${bindir} -DKESTA_DEPFILE=${bindir}/Moved.cpp.o.d)

# A checkout under /usr/, as the compiler and the build tool list it: its own files beside the
# system's headers. Neither tree need exist for the dependency lists to be read.
set(usr_root /usr/src/kesta)
set(usr_object "CMakeFiles/kesta_model.dir/model/X.cpp.o")
set(usr_deps ${usr_root}/model/X.cpp /usr/include/stdio.h ${usr_root}/treeview/Y.h)
file(WRITE ${KESTA_SCRATCH}/usr/X.cpp.o.d "${usr_object}: ${usr_deps}\n")
expect_refused("an object of a checkout under /usr/ that read a higher folder"
               "model/X.cpp reads treeview/Y.h" ""
               -DKESTA_SOURCE_DIR=${usr_root} -DKESTA_BINARY_DIR=${usr_root}/build
               -DKESTA_DEPFILE=${KESTA_SCRATCH}/usr/X.cpp.o.d)
expect_refused_in_log("the build log of a checkout under /usr/ with an object that read a higher folder"
                      "model/X.cpp reads treeview/Y.h" ${usr_root} ${KESTA_SCRATCH}/usr-ninja ${usr_object} ${usr_deps})

# A checkout named through a link, its build folder outside it, and lists that give its files by
# their real paths (a compiler cache writes them so), for one object and in the build tool's log.
set(real_root ${KESTA_SCRATCH}/real-checkout)
set(named_root ${KESTA_SCRATCH}/named-checkout)
set(named_bindir ${KESTA_SCRATCH}/named-build)
file(WRITE ${real_root}/model/X.cpp "#define UP \"treeview/Y.h\"\n#include UP\n")
file(WRITE ${real_root}/treeview/Y.h "#pragma once\n")
file(CREATE_LINK ${real_root} ${named_root} SYMBOLIC)
set(real_object "CMakeFiles/kesta_model.dir/model/X.cpp.o")
file(WRITE ${named_bindir}/X.cpp.o.d "${real_object}: ${real_root}/model/X.cpp ${real_root}/treeview/Y.h\n")
expect_refused("an object of a checkout named through a link, listed by its real path, that read a higher folder"
               "model/X.cpp reads treeview/Y.h" ""
               -DKESTA_SOURCE_DIR=${named_root} -DKESTA_BINARY_DIR=${named_bindir}
               -DKESTA_DEPFILE=${named_bindir}/X.cpp.o.d)
expect_refused_in_log("the build log of a checkout named through a link, listed by its real path, that read a higher folder"
                      "model/X.cpp reads treeview/Y.h" ${named_root} ${KESTA_SCRATCH}/named-ninja ${real_object}
                      ${real_root}/model/X.cpp ${real_root}/treeview/Y.h)

# A build folder named through a link (deep/b leading to build-real), its lists written as a
# compiler cache writes them: relative to the folder the compiler really ran in, so "../src/..."
# resolves from build-real and not from deep/. An object of a layer whose source is found in
# neither tree, or that has no list, is refused rather than passed unseen.
set(rel ${KESTA_SCRATCH}/relative)
file(WRITE ${rel}/src/model/X.cpp "#define H \"../treeview/Y.h\"\n#include H\n")
file(WRITE ${rel}/src/treeview/Y.h "#pragma once\n")
file(MAKE_DIRECTORY ${rel}/build-real ${rel}/deep)
file(CREATE_LINK ../build-real ${rel}/deep/b SYMBOLIC)
set(rel_object "CMakeFiles/kesta_model.dir/model/X.cpp.o")
file(WRITE ${rel}/build-real/X.cpp.o.d "${rel_object}: ../src/model/X.cpp ../src/treeview/Y.h\n")
expect_refused("an object listed relative to a build folder named through a link, that read a higher folder"
               "model/X.cpp reads treeview/Y.h" ""
               -DKESTA_SOURCE_DIR=${rel}/src -DKESTA_BINARY_DIR=${rel}/deep/b -DKESTA_DEPFILE=${rel}/deep/b/X.cpp.o.d)
file(MAKE_DIRECTORY ${rel}/log-real)
file(CREATE_LINK ../log-real ${rel}/deep/log SYMBOLIC)
expect_refused_in_log("the build log of a build folder named through a link, listed relative to it, that read a higher folder"
                      "model/X.cpp reads treeview/Y.h" ${rel}/src ${rel}/deep/log ${rel_object}
                      ../src/model/X.cpp ../src/treeview/Y.h)
set(lost_object "CMakeFiles/kesta_model.dir/model/Lost.cpp.o")
file(WRITE ${rel}/build-real/Lost.cpp.o.d "${lost_object}: ../elsewhere/model/Lost.cpp\n")
expect_refused("an object of a layer whose source lies in neither tree"
               "kesta_model.dir/model/Lost.cpp.o \\(model/\\) was compiled from ../elsewhere/model/Lost.cpp" ""
               -DKESTA_SOURCE_DIR=${rel}/src -DKESTA_BINARY_DIR=${rel}/deep/b -DKESTA_DEPFILE=${rel}/deep/b/Lost.cpp.o.d)
expect_refused_in_log("the build log with an object of a layer and no list of what it read"
                      "kesta_model.dir/model/Lost.cpp.o \\(model/\\) has no list" ${rel}/src ${rel}/deep/log ${lost_object})

# A call up without an include: model/ declares by hand a function that shell/ defines. The call
# down from shell/ into model/ is allowed.
set(sym ${KESTA_SCRATCH}/symbols)
file(WRITE ${sym}/src/model/Lower.cpp "void ShellCalled();\nvoid ModelCalls() { ShellCalled(); }\n")
file(WRITE ${sym}/src/shell/Upper.cpp "void ModelCalls();\nvoid ShellCalled() {}\nvoid ShellCalls() { ModelCalls(); }\n")
foreach(unit model/Lower shell/Upper)
  file(MAKE_DIRECTORY ${sym}/obj/${unit})
  execute_process(COMMAND ${KESTA_CXX} -c ${sym}/src/${unit}.cpp -o ${sym}/obj/${unit}.cpp.o
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(WRITE ${sym}/LayerObjects.cmake
     "set(KESTA_LAYER_TARGETS lower upper)\n"
     "set(KESTA_LAYER_FOLDER_lower model)\nset(KESTA_LAYER_OBJECTS_lower ${sym}/obj/model/Lower.cpp.o)\n"
     "set(KESTA_LAYER_FOLDER_upper shell)\nset(KESTA_LAYER_OBJECTS_upper ${sym}/obj/shell/Upper.cpp.o)\n")
expect_refused("a hand-written declaration in a lower folder of a function a higher one defines"
               "model/: .*model/Lower.cpp.o calls ShellCalled\\(\\), defined only in shell/" "ModelCalls"
               -DKESTA_SOURCE_DIR=${sym}/src -DKESTA_BINARY_DIR=${sym} -DKESTA_LAYER_OBJECTS=${sym}/LayerObjects.cmake
               -DKESTA_READELF=${KESTA_READELF})

# The build's own compile step (CompileInLayers.sh) where the compiler wrote no list of what it read:
# given no -MF, or given one and leaving only a list an earlier compile wrote. The object is refused
# and removed, as one that read across the layers is.
set(compile ${KESTA_SCRATCH}/compile)
file(WRITE ${compile}/src/model/X.cpp "int X() { return 1; }\n")
file(WRITE ${compile}/objectonly.sh "while [ $# -gt 0 ]; do [ \"$1\" = -o ] && : > \"$2\"; shift; done\n")
foreach(case IN ITEMS "no list asked for" "the list asked for, not written")
  file(REMOVE ${compile}/X.cpp.o)
  file(WRITE ${compile}/X.cpp.o.d "X.cpp.o: ${compile}/src/model/X.cpp\n")  # left by an earlier compile
  if(case STREQUAL "no list asked for")
    set(compiler ${KESTA_CXX} -c ${compile}/src/model/X.cpp)
  else()
    set(compiler sh ${compile}/objectonly.sh -MF ${compile}/X.cpp.o.d)
  endif()
  execute_process(COMMAND sh ${KESTA_SOURCE_DIR}/cmake/CompileInLayers.sh ${CMAKE_COMMAND} ${KESTA_SOURCE_DIR}
                          ${compile} ${compiler} -o ${compile}/X.cpp.o
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
  if(rc EQUAL 0)
    string(APPEND failures "\na compile whose compiler wrote no list (${case}): passed, but must be refused")
  elseif(NOT text MATCHES "X.cpp.o has no list of what its compiler read")
    string(APPEND failures "\na compile whose compiler wrote no list (${case}): refused without saying so:\n${text}")
  elseif(EXISTS ${compile}/X.cpp.o)
    string(APPEND failures "\na compile whose compiler wrote no list (${case}): refused, but its object stays")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The layer check let through:${failures}")
endif()
