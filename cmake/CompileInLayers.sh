#!/bin/sh
# Compiles one object, then holds what the compiler read to the layers: every project header in the
# dependency file it wrote (-MF) must lie in the source's folder or below it (CheckLayers.cmake). An
# object that reads across the layers is removed, so the build stops and tries it again next time.
#   CompileInLayers.sh <cmake> <source root> <build root> <compile command...>
cmake=$1 root=$2 bindir=$3
shift 3
"$@" || exit $?
depfile= object=
while [ $# -gt 0 ]; do
  case $1 in
    -MF) depfile=$2; shift ;;
    -o) object=$2; shift ;;
  esac
  shift
done
[ -n "$depfile" ] && [ -f "$depfile" ] || exit 0
if ! "$cmake" -DKESTA_SOURCE_DIR="$root" -DKESTA_BINARY_DIR="$bindir" -DKESTA_DEPFILE="$depfile" \
     -P "$root/cmake/CheckLayers.cmake"; then
  [ -n "$object" ] && rm -f "$object"
  exit 1
fi
