#!/usr/bin/env bash
# Makes the Debian packages of a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr, checks them with lintian (no errors; the
# warnings and notes are printed) and checks that each package holds
# exactly what `cmake --install` puts in place for its component, and that
# the components together hold the whole installation.
# Usage: tools/check-packages.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ "$prefix" = /usr ] || { echo "the packages are made of a build for /usr, not $prefix"; exit 1; }
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
mapfile -t packages < <(find "$build/packages" -maxdepth 1 -name '*.deb' | sort)
[ ${#packages[@]} -gt 0 ] || { echo "cpack made no package"; exit 1; }

for package in "${packages[@]}"; do
  echo "$(basename "$package"): $(dpkg-deb -f "$package" Depends)"
done
# lintian warns when it runs as root, which CI does.
lintian --fail-on error --display-info "${packages[@]}" 2> >(grep -v 'running with root privileges' >&2)

# The files and links of an installation or a package, as paths below /.
listed() { (cd "$1" && find . ! -type d | sed 's|^\.||' | sort); }
package_list() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\.||' | sort; }

status=0
components=$(sed -n 's/^set(CPACK_COMPONENTS_ALL "\(.*\)")$/\1/p' "$build/CPackConfig.cmake" | tr ';' ' ')
: >"$work/all-components"
for component in $components; do
  name=$(sed -n "s/^set(CPACK_DEBIAN_${component^^}_PACKAGE_NAME \"\(.*\)\")$/\1/p" "$build/CPackConfig.cmake")
  package=$(printf '%s\n' "${packages[@]}" | grep "/${name}_")
  DESTDIR="$work/$component" cmake --install "$build" --component "$component" >/dev/null
  listed "$work/$component" >"$work/$component.installed"
  package_list "$package" >"$work/$component.packaged"
  if ! diff -u "$work/$component.installed" "$work/$component.packaged" >"$work/$component.diff"; then
    echo "$(basename "$package") differs from the install step's $component component (- installed, + packaged):"
    cat "$work/$component.diff"
    status=1
  fi
  cat "$work/$component.installed" >>"$work/all-components"
done
DESTDIR="$work/whole" cmake --install "$build" >/dev/null
if ! diff -u <(listed "$work/whole") <(sort "$work/all-components"); then
  echo "the packages do not hold the whole installation (- installed, + in a package)"
  status=1
fi
[ $status -eq 0 ] && echo "${#packages[@]} packages hold exactly what the install step puts in place"
exit $status
