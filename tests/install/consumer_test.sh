#!/usr/bin/env bash
# consumer_test.sh <build dir> <source dir> <c++ compiler>: installs the build into a temporary
# prefix and builds and runs the consumer project (tests/install/consumer) against it with
# find_package, every installed header included; then again with Qt hidden, where the headless
# targets must still be found; then from the source folder with FetchContent and without Qt.
set -euo pipefail
build=$(realpath "$1") source=$(realpath "$2") compiler=$3
consumer="$source/tests/install/consumer"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "consumer_test: $*" >&2; exit 1; }
configure() { cmake -S "$consumer" -B "$1" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" "${@:2}" >"$1.log" 2>&1 \
  || { cat "$1.log" >&2; fail "configuring $1 failed"; }; }
build() { cmake --build "$@" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "building $* failed"; }; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
# One folder of the project's own in the include root, nothing generic beside it.
roots=$(ls "$prefix/include")
[ "$roots" = worms ] || fail "the include root holds '$roots', expected only worms"
[ -f "$prefix/include/worms/Ui/Form.h" ] || fail "include/worms/Ui/Form.h is missing"

headers=$(cd "$prefix/include/worms" && find . -name '*.h' | sed 's|^\./||' | sort | paste -sd ';')
configure "$work/installed" -DCMAKE_PREFIX_PATH="$prefix" "-DWORMS_INSTALLED_HEADERS=$headers"
build "$work/installed"
"$work/installed/core_consumer" "$work/genes.txt"
"$work/installed/controls_consumer"

# A machine without Qt: the package still gives the headless targets.
configure "$work/no-qt" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
build "$work/no-qt" --target core_consumer
"$work/no-qt/core_consumer" "$work/genes-no-qt.txt"

# Taken in from the source, headless: configures without Qt; the core alone is built.
configure "$work/source" -DWORMS_SOURCE_DIR="$source" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
build "$work/source" --target core_consumer
"$work/source/core_consumer" "$work/genes-source.txt"
echo "consumer_test: ok"
