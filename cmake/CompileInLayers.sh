#!/bin/sh
# Compiles one object, then holds what the compiler read to the layers: every project header in the
# dependency file it wrote (-MF) must lie in the source's folder or below it (CheckLayers.cmake). An
# object that reads across the layers is removed, so the build stops and tries it again next time;
# so is one whose compiler wrote no such list, as what the check cannot see does not pass.
#   CompileInLayers.sh <cmake> <source root> <build root> <compile command...>
cmake=$1 root=$2 bindir=$3
shift 3
depfile= object= previous=
for arg do
  case $previous in
    -MF) depfile=$arg ;;
    -o) object=$arg ;;
  esac
  previous=$arg
done
# Only a list this compile writes counts: one left by an earlier compile tells nothing of this one.
[ -n "$depfile" ] && rm -f "$depfile"
"$@" || exit $?
if [ -z "$depfile" ] || [ ! -f "$depfile" ]; then
  echo "CompileInLayers.sh: ${object:-an object} has no list of what its compiler read (-MF), so it cannot" \
       "be held to the layers (cmake/Layers.cmake)" >&2
  [ -n "$object" ] && rm -f "$object"
  exit 1
fi
if ! "$cmake" -DKESTA_SOURCE_DIR="$root" -DKESTA_BINARY_DIR="$bindir" -DKESTA_DEPFILE="$depfile" \
     -P "$root/cmake/CheckLayers.cmake"; then
  [ -n "$object" ] && rm -f "$object"
  exit 1
fi
