#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, only those
# that are missing. Usage: tools/install-deps.sh demo|test
set -euo pipefail

# libfreetype-dev: glyphwright-cli reads TrueType, OpenType, PCF and BDF
# fonts through FreeType.
packages=(g++ cmake make pkg-config libspng-dev libgif-dev libjpeg-dev libnetpbm-dev zlib1g-dev libfreetype-dev)
if [ "${1:-test}" = test ]; then
  # fonts-wine brings the free "MS Sans Serif" that the windows were drawn
  # for; fonts-dejavu-core (TrueType) and fonts-cantarell (OpenType of CFF
  # outlines) are fonts for the font tests; clang-format and shellcheck
  # check the sources.
  packages+=(libgtest-dev qt6-base-dev libgl-dev fonts-dejavu-core fonts-cantarell fonts-wine clang libclang-rt-14-dev
    libbenchmark-dev clang-format shellcheck)
  # The Debian packages are made with cpack, which asks dpkg-shlibdeps and
  # file for their dependencies, and checked with lintian; the man pages,
  # completions, desktop entries and metainfo with their own validators.
  packages+=(dpkg-dev file lintian groff-base man-db bash-completion desktop-file-utils appstream)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
