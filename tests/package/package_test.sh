#!/usr/bin/env bash
# package_test.sh <build dir> <version>: builds the Debian package from the build with CPack
# and checks it as a person installing it would meet it: its control fields, its files,
# lintian (no errors), and the installed programs answering --version, installed by dpkg into
# a throwaway root (its own empty dpkg database; the libraries come from this system).
set -euo pipefail
build=$(realpath "$1") version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

(cd "$build" && cpack -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$work/out/worms_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$work/out")"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = worms ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), expected $version"
depends=$(field Depends)
for needed in libqt6widgets6 libxcb1 qt6-qpa-plugins qt6-wayland; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# Files: both programs with what a desktop needs of them, the renderer with its manual page, nothing else (no headers or
# libraries, nothing outside /usr).
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' | grep -v '/$' | sort >"$work/files"
expected=(/usr/share/doc/worms/copyright /usr/share/doc/worms/changelog.gz)
for program in worms-viewer worms-breeder; do
  expected+=("/usr/bin/$program" "/usr/share/applications/$program.desktop"
             "/usr/share/metainfo/$program.metainfo.xml" "/usr/share/man/man1/$program.1.gz")
  for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x$size/apps/$program.png")
  done
done
expected+=(/usr/bin/worms-render /usr/share/man/man1/worms-render.1.gz)
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
diff -u "$work/expected" "$work/files" >&2 || fail "the package's files differ from the expected ones (- expected, + found)"

# lintian: every tag is shown; an error fails.
lintian --fail-on error --display-info "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian" >&2; fail "lintian found errors"; }
[ -s "$work/lintian" ] && sed 's/^/package_test: lintian: /' "$work/lintian"

# Installed by dpkg into a throwaway root, the installed programs run and answer.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >"$work/dpkg.log" 2>&1 \
  || { cat "$work/dpkg.log" >&2; fail "dpkg could not install the package"; }
for program in worms-viewer worms-breeder worms-render; do
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --version) || fail "$program --version failed"
  [ "$answer" = "$program $version" ] || fail "$program --version said '$answer'"
done
echo "package_test: $(basename "$deb"), $(stat -c %s "$deb") bytes: ok"
