#!/usr/bin/env bash
# consumer_test.sh <build dir> <source dir> <c++ compiler>: installs the build into a temporary
# prefix and builds and runs the consumer project (tests/install/consumer) against it with
# find_package, every installed header included; then again with Qt hidden, where the headless
# targets must still be found; then from the source folder with FetchContent and without Qt.
# Then the examples (examples/) are built together against the same prefix, warnings as errors,
# and each is run: the windowed ones on Qt's offscreen platform or under the headless host.
set -euo pipefail
build=$(realpath "$1") source=$(realpath "$2") compiler=$3
consumer="$source/tests/install/consumer"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "consumer_test: $*" >&2; exit 1; }
# configure <build folder> [cmake arguments]: the consumer project, or CONSUMER when set.
configure() { cmake -S "${CONSUMER:-$consumer}" -B "$1" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" "${@:2}" >"$1.log" 2>&1 \
  || { cat "$1.log" >&2; fail "configuring $1 failed"; }; }
build() { cmake --build "$@" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "building $* failed"; }; }

# expect_output <what it must print> <program> [arguments]: runs the program, which must succeed
# and print exactly that line.
expect_output() {
  local expected=$1 said
  said=$("${@:2}") || fail "$(basename "$2") failed: $said"
  [ "$said" = "$expected" ] || fail "$(basename "$2") said '$said', expected '$expected'"
}
# The headless example, as breed_genes <build folder> <gene file> runs it: it says how many genes it
# kept, of the library's version.
breed_genes() {
  expect_output "breed-genes (library $version): 5 generations of 300 bytes kept in $2" "$1/breed-genes" "$2"
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$(find "$prefix" -name WormsConfigVersion.cmake)")
# One folder of the project's own in the include root, nothing generic beside it.
roots=$(ls "$prefix/include")
[ "$roots" = worms ] || fail "the include root holds '$roots', expected only worms"
[ -f "$prefix/include/worms/Ui/Form.h" ] || fail "include/worms/Ui/Form.h is missing"

headers=$(cd "$prefix/include/worms" && find . -name '*.h' | sed 's|^\./||' | sort | paste -sd ';')
configure "$work/installed" -DCMAKE_PREFIX_PATH="$prefix" "-DWORMS_INSTALLED_HEADERS=$headers"
build "$work/installed"
breed_genes "$work/installed" "$work/genes.txt"
"$work/installed/controls_consumer"

# A machine without Qt: the package still gives the headless targets.
configure "$work/no-qt" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
build "$work/no-qt" --target breed-genes
breed_genes "$work/no-qt" "$work/genes-no-qt.txt"

# Taken in from the source, headless: configures without Qt; the core alone is built.
configure "$work/source" -DWORMS_SOURCE_DIR="$source" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
build "$work/source" --target breed-genes
breed_genes "$work/source" "$work/genes-source.txt"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# pkg-config: the headless example, and a program on the Qt host, each built with the flags alone.
pc=$(find "$prefix" -name worms.pc)
[ -n "$pc" ] || fail "no worms.pc installed"
PKG_CONFIG_PATH=$(dirname "$pc")
export PKG_CONFIG_PATH
pkg-config --exact-version="$version" worms \
  || fail "pkg-config finds no worms.pc of the installed version"
# shellcheck disable=SC2046  # the flags split into words on purpose
"$compiler" $(pkg-config --cflags worms) "$source/examples/breed-genes/BreedGenes.cpp" -o "$work/breed-genes-pc" \
  $(pkg-config --libs worms) || fail "building breed-genes with pkg-config's flags failed"
"$work/breed-genes-pc" "$work/bred-pc.txt" >/dev/null || fail "breed-genes built with pkg-config's flags failed"
printf '#include "Ui/qt/QtProgram.h"\nint main(int argc, char** argv) { return RunQtProgram(argc, argv, [](TQtHost&) {}); }\n' >"$work/qt.cpp"
# shellcheck disable=SC2046
"$compiler" $(pkg-config --cflags worms-qt) "$work/qt.cpp" -o "$work/qt-pc" $(pkg-config --libs worms-qt) \
  || fail "linking the Qt host with pkg-config's flags failed"
QT_QPA_PLATFORM=offscreen "$work/qt-pc" 2>/dev/null || fail "a program linked with pkg-config's flags failed"

# The examples, as a programmer builds them: nothing but the prefix given (no C++ standard, no
# include folders: the targets carry them).
CONSUMER="$source/examples" configure "$work/examples" -DCMAKE_PREFIX_PATH="$prefix" \
  "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Wshadow -Werror"
build "$work/examples"
breed_genes "$work/examples/breed-genes" "$work/bred.txt"
[ "$(head -n 1 "$work/bred.txt" | tr -d "\r")" = 5 ] || fail "breed-genes wrote no gene file of 5 genes"
expect_output "worm-form: 25 ticks, the gene changed" env QT_QPA_PLATFORM=offscreen "$work/examples/worm-form/worm-form" 25
expect_output "gene-panel-check: ok" "$work/examples/gene-panel/gene-panel-check"
# The window of the gene panel opens and stays until it is closed: still running after a second.
status=0
QT_QPA_PLATFORM=offscreen timeout 1 "$work/examples/gene-panel/gene-panel" >"$work/gene-panel.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/gene-panel.log" >&2; fail "gene-panel ended with $status before it was closed"; }
echo "consumer_test: ok"
