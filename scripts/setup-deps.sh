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
  f3d  # benchmarks only: the whole start is measured beside it
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
