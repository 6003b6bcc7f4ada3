#!/usr/bin/env bash
# Installs everything the build, the viewer and the tests need. Safe to run again.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config
  qtbase5-dev libqt5opengl5-dev qttools5-dev-tools qttools5-dev qttranslations5-l10n
  libgl1-mesa-dev libglu1-mesa-dev libgl2ps-dev mesa-utils
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth x11-utils libgl1-mesa-dri libxcb1-dev
  python3 python3-meshio python3-vtk9 admesh
  libxml2-utils qpdf poppler-utils ghostscript gmsh
  libvtk9-dev  # benchmarks only: VTK is the reference they measure against
  locales  # the decimal-comma locale the number tests run under
  f3d  # benchmarks only: the whole start is measured beside it
)
# The readers and writers must keep their decimal point under a locale whose
# decimal separator is a comma; the tests switch to this one.
TEST_LOCALE=de_DE.UTF-8
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# locale -a lists "de_DE.utf8" for de_DE.UTF-8.
if ! locale -a | grep -qix "${TEST_LOCALE%%.*}.utf8"; then
  $SUDO localedef -i "${TEST_LOCALE%%.*}" -f UTF-8 "$TEST_LOCALE"
fi
