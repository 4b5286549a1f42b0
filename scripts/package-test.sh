#!/usr/bin/env bash
# Builds the Debian package from a build folder and tries it without touching the system:
# unpacked with dpkg -x into a temporary root, the installed binary must find its installed game
# data, print its version and draw 60 frames offscreen; the desktop entry and the AppStream
# metadata must validate (when desktop-file-validate and appstreamcli are installed), the manual
# page must hold every option --help names, and lintian (when installed) must report nothing.
#   scripts/package-test.sh [BUILD_DIR]           (default build/release)
#   scripts/package-test.sh BUILD_DIR --system    also dpkg -i, start and dpkg -r for real (root)
# Exit 77: cannot be tried here (no dpkg-deb or cpack).
set -euo pipefail
build=${1:-build/release}
system=${2:-}
build=$(cd "$build" && pwd)
for tool in dpkg-deb cpack; do
  if ! command -v "$tool" >/dev/null; then
    echo "package test skipped: $tool is not installed" >&2
    exit 77
  fi
done
tmp=$(mktemp -d /tmp/rwd-package-XXXXXX)
trap 'rm -rf "$tmp"' EXIT

# Only the files that go into the package are copied: no build folder is written to.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/out/runwaydock_*.deb)
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-ttf libsdl2-image libbullet libsqlite3 libpugixml libcurl4 libegl1 fonts-dejavu-core; do
  [[ $depends == *"$lib"* ]] || { echo "FAIL: the package does not depend on $lib" >&2; exit 1; }
done

root=$tmp/root
dpkg -x "$deb" "$root"
for f in usr/games/runwaydock usr/share/runwaydock/scenes/LEVEL1.json usr/share/runwaydock/ui \
  usr/share/runwaydock/content/levels.json usr/share/man/man6/runwaydock.6.gz \
  usr/share/doc/runwaydock/copyright usr/share/doc/runwaydock/changelog.gz \
  usr/share/applications/org.runwaydock.RunwayDock3D.desktop usr/share/metainfo/org.runwaydock.RunwayDock3D.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/org.runwaydock.RunwayDock3D.svg \
  usr/share/icons/hicolor/256x256/apps/org.runwaydock.RunwayDock3D.png; do
  [ -e "$root/$f" ] || { echo "FAIL: the package has no $f" >&2; exit 1; }
done
echo "installed size: $(du -sk "$root" | cut -f1) KiB"

# The unpacked binary, away from the build folder: the game data it reads is the package's.
run() { (cd "$tmp" && env -u SDL_VIDEODRIVER "$@"); }
version=$(run "$root/usr/games/runwaydock" --version)
echo "version: $version"
[[ $version == "Runway Dock 3D "* ]] || { echo "FAIL: --version printed \"$version\"" >&2; exit 1; }
run "$root/usr/games/runwaydock" --offscreen --frames 60 --data-dir "$tmp/data" --log-level info >"$tmp/run.log" 2>&1 ||
  { cat "$tmp/run.log"; echo "FAIL: the unpacked game did not run 60 frames" >&2; exit 1; }
grep -q "game data: $root/usr/share/runwaydock" "$tmp/run.log" ||
  { cat "$tmp/run.log"; echo "FAIL: the unpacked game did not read the package's game data" >&2; exit 1; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/org.runwaydock.RunwayDock3D.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.runwaydock.RunwayDock3D.metainfo.xml" >"$tmp/as.log" 2>&1 ||
    { cat "$tmp/as.log"; echo "FAIL: the AppStream metadata does not validate" >&2; exit 1; }
fi

# The manual page is the --help text: every option --help names is in it.
man=$(gzip -dc "$root/usr/share/man/man6/runwaydock.6.gz")
[[ $man == *".TH RUNWAYDOCK \"6\""* ]] || { echo "FAIL: the manual page is not in section 6" >&2; exit 1; }
for option in $(run "$root/usr/games/runwaydock" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  escaped=${option//-/\\-}  # roff writes every hyphen of an option as \-
  [[ $man == *"$escaped"* ]] || { echo "FAIL: the manual page lacks $option, which --help names" >&2; exit 1; }
done
[[ $man == *"progress.db"* && $man == *"settings.txt"* && $man == *"replays/"* ]] ||
  { echo "FAIL: the manual page does not name the data folder's files" >&2; exit 1; }

# Debian's own package checker: no error and no warning.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log"; echo "FAIL: lintian" >&2; exit 1; }
  grep -E '^[EW]: ' "$tmp/lintian.log" && { echo "FAIL: lintian reported the lines above" >&2; exit 1; }
  echo "lintian: no errors, no warnings"
fi

if [ "$system" = "--system" ]; then
  dpkg -i "$deb"
  man -w runwaydock >/dev/null || { echo "FAIL: man does not find runwaydock after dpkg -i" >&2; exit 1; }
  (cd "$tmp" && /usr/games/runwaydock --version && /usr/games/runwaydock --offscreen --frames 60 --data-dir "$tmp/sysdata")
  dpkg -r runwaydock
  if [ -e /usr/games/runwaydock ] || [ -e /usr/share/runwaydock ]; then
    echo "FAIL: files left after dpkg -r" >&2
    exit 1
  fi
  echo "installed, started and removed with dpkg"
fi
echo "package test passed"
