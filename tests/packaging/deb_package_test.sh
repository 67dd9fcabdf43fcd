#!/usr/bin/env bash
# Packs the build with cpack into a folder of its own and checks the .deb:
# it holds every file that a desktop install needs, the icons are PNGs of
# the sizes their folders name, the control fields are computed and named
# as Debian wants them, and the MIME database built from the package maps
# *.bdr and *.qfd to our types.
# Usage: deb_package_test.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1" id="$2"
out="$build/package-check"
rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  exit 1
fi
debs=("$out"/*.deb)
[ "${#debs[@]}" -eq 1 ] || { echo "expected one .deb, found: ${debs[*]}" >&2; exit 1; }
deb="${debs[0]}"
echo "packed $deb ($(stat -c %s "$deb") bytes)"

failed=0
fail() { echo "$*" >&2; failed=1; }

contents="$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')"
expected=(
  /usr/bin/quillframe
  /usr/bin/Quillframe3000
  "/usr/share/applications/$id.desktop"
  "/usr/share/icons/hicolor/scalable/apps/$id.svg"
  "/usr/share/metainfo/$id.metainfo.xml"
  "/usr/share/mime/packages/$id.xml"
  /usr/share/man/man1/quillframe.1.gz
  /usr/share/man/man1/Quillframe3000.1.gz
  /usr/share/bash-completion/completions/quillframe
  /usr/share/bash-completion/completions/Quillframe3000
  /usr/share/doc/quillframe3000/guide.md
)
sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quillframe ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = devel ] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" == "Quillframe 3000 developers <"*">" ]] || fail "Maintainer is '$(field Maintainer)'"
long_lines="$(field Description | awk 'length > 80')"
[ -z "$long_lines" ] || fail "Description lines longer than 80 characters: $long_lines"
depends="$(field Depends)"
for library in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libspectrum8; do
  grep -qE "(^|, )${library//+/\\+}( |,|\$)" <<<"$depends" || fail "Depends lacks $library: '$depends'"
done

root="$out/root"
dpkg-deb -x "$deb" "$root"
for size in "${sizes[@]}"; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || continue
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png is $(file -b "$png")"
done
for program in quillframe Quillframe3000; do
  file -b "$root/usr/bin/$program" | grep -q "ELF.*, stripped" || fail "/usr/bin/$program is not a stripped program"
done
grep -qx "Exec=Quillframe3000 %f" "$root/usr/share/applications/$id.desktop" ||
  fail "the desktop entry does not pass the opened file to Quillframe3000"

# The database that update-mime-database builds on installation.
mime_errors="$(XDG_DATA_DIRS="$root/usr/share" update-mime-database "$root/usr/share/mime" 2>&1)" || fail "update-mime-database failed"
[ -z "$mime_errors" ] || fail "update-mime-database: $mime_errors"
grep -qx '50:application/x-quillframe-border:\*\.bdr' "$root/usr/share/mime/globs2" ||
  fail "the MIME database does not map *.bdr to application/x-quillframe-border"
grep -qx '50:application/x-quillframe-design:\*\.qfd' "$root/usr/share/mime/globs2" ||
  fail "the MIME database does not map *.qfd to application/x-quillframe-design"

[ "$failed" -eq 0 ] && echo "the package holds all ${#expected[@]} files; Depends: $depends"
exit "$failed"
