#!/usr/bin/env bash
# package_test.sh <build dir> <version>: builds the Debian packages from the build
# with CPack (the API reference first) and checks them as a person installing them would meet
# them: the programs' package `worms` and the development package `libworms-dev`, their control
# fields, their files, lintian (no errors and no warnings), the programs' AppStream metadata
# (appstreamcli validate), and both installed by dpkg into a throwaway root (its own empty dpkg
# database; the libraries come from this system), where the programs answer --version and an
# example builds against the development package alone.
set -euo pipefail
build=$(realpath "$1") version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

cmake --build "$build" --target docs >"$work/docs.log" 2>&1 || { cat "$work/docs.log" >&2; fail "building the API reference failed"; }
(cd "$build" && cpack -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$work/out/worms_${version}_$arch.deb"
dev="$work/out/libworms-dev_${version}_$arch.deb"
for package in "$deb" "$dev"; do
  [ -f "$package" ] || fail "no $package; cpack made: $(ls "$work/out")"
done

# Control fields. names <deb> <field> <package>...: each package is named in the field.
field() { dpkg-deb -f "$1" "$2"; }
names() {
  local list
  list=$(field "$1" "$2")
  for needed in "${@:3}"; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$list" || fail "$(field "$1" Package): $2 lacks $needed: $list"
  done
}
[ "$(field "$deb" Package)" = worms ] || fail "Package is $(field "$deb" Package)"
[ "$(field "$dev" Package)" = libworms-dev ] || fail "Package is $(field "$dev" Package)"
for package in "$deb" "$dev"; do
  [ "$(field "$package" Version)" = "$version" ] || fail "Version is $(field "$package" Version), expected $version"
done
names "$deb" Depends libqt6widgets6 libxcb1 qt6-qpa-plugins
# The Wayland plugin brings QtQuick and QML: a recommendation, not a dependency.
names "$deb" Recommends qt6-wayland
! grep -q qt6-wayland <<<"$(field "$deb" Depends)" || fail "worms depends on qt6-wayland: $(field "$deb" Depends)"
names "$dev" Depends qt6-base-dev qt6-svg-dev libxcb1-dev
[ "$(field "$dev" Section)" = libdevel ] || fail "libworms-dev is in section $(field "$dev" Section)"

# Files. The programs' package: both programs with what a desktop needs of them, the renderer
# with its manual page, nothing else
# (no headers or libraries, nothing outside /usr).
files() { dpkg-deb -c "$1" | awk '{ print $6 }' | sed 's|^\./|/|' | grep -v '/$' | sort; }
files "$deb" >"$work/files"
expected=(/usr/share/doc/worms/copyright /usr/share/doc/worms/changelog.gz
          /usr/share/metainfo/invalid.worms.viewer.metainfo.xml /usr/share/metainfo/invalid.worms.breeder.metainfo.xml)
for program in worms-viewer worms-breeder; do
  expected+=("/usr/bin/$program" "/usr/share/applications/$program.desktop" "/usr/share/man/man1/$program.1.gz")
  for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x$size/apps/$program.png")
  done
done
expected+=(/usr/bin/worms-render /usr/share/man/man1/worms-render.1.gz)
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
diff -u "$work/expected" "$work/files" >&2 || fail "the package's files differ from the expected ones (- expected, + found)"
# The development package: the libraries, every installed header, the CMake and pkg-config
# files, the examples and the reference; nothing of the programs.
files "$dev" >"$work/dev-files"
libdir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for file in /usr/share/doc/libworms-dev/copyright /usr/share/doc/libworms-dev/changelog.gz \
    /usr/include/worms/Worms/core/Version.h /usr/include/worms/Ui/qt/QtProgram.h \
    "$libdir"/libworms{,_rtl,_core,_ui,_forms,_ui_qt}.a "$libdir"/pkgconfig/worms{,-qt}.pc \
    "$libdir"/cmake/Worms/{WormsConfig,WormsConfigVersion,WormsTargets,WormsQtTargets,WormsTextResource}.cmake \
    /usr/share/doc/libworms-dev/examples/CMakeLists.txt /usr/share/doc/libworms-dev/examples/gene-panel/GenePanelCheck.cpp \
    /usr/share/doc/libworms-dev/reference/index.html /usr/share/doc/libworms-dev/reference/classTWormPanel.html; do
  grep -qxF "$file" "$work/dev-files" || fail "libworms-dev lacks $file"
done
stray=$(grep -vE '^/usr/(include/worms/|lib/[^/]+/(libworms[a-z_]*\.a$|pkgconfig/|cmake/Worms/)|share/doc/libworms-dev/)' "$work/dev-files" || true)
[ -z "$stray" ] || fail "libworms-dev holds files outside its folders: $stray"

# lintian: every tag is shown; an error or a warning fails.
lintian --fail-on error,warning --display-info "$deb" "$dev" >"$work/lintian" 2>&1 \
  || { cat "$work/lintian" >&2; fail "lintian found errors or warnings"; }
[ -s "$work/lintian" ] && sed 's/^/package_test: lintian: /' "$work/lintian"

# Installed by dpkg into a throwaway root.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" "$dev" >"$work/dpkg.log" 2>&1 \
  || { cat "$work/dpkg.log" >&2; fail "dpkg could not install the packages"; }
# The metadata as installed: valid AppStream (no warnings), naming its desktop entry and program.
for metainfo in "$root"/usr/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net "$metainfo" >"$work/appstream" 2>&1 \
    || { cat "$work/appstream" >&2; fail "appstreamcli validate found faults in $(basename "$metainfo")"; }
done
for program in worms-viewer worms-breeder worms-render; do
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --version) || fail "$program --version failed"
  [ "$answer" = "$program $version" ] || fail "$program --version said '$answer'"
done
# An example built against the development package alone, as a programmer who installed it would.
example="$root/usr/share/doc/libworms-dev/examples/breed-genes"
cmake -S "$example" -B "$work/example" -G Ninja -DCMAKE_PREFIX_PATH="$root/usr" >"$work/example.log" 2>&1 \
  && cmake --build "$work/example" >>"$work/example.log" 2>&1 \
  || { cat "$work/example.log" >&2; fail "the installed example breed-genes does not build against the package"; }
"$work/example/breed-genes" "$work/genes.txt" >/dev/null || fail "the example built against the package failed"
echo "package_test: $(basename "$deb"), $(stat -c %s "$deb") bytes; $(basename "$dev"), $(stat -c %s "$dev") bytes: ok"
