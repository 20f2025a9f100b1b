#!/usr/bin/env bash
# Builds the Debian package in build-deb (or the folder given) and prints
# its name: Debian's hardening flags, the games layout, and the C++ runtime
# linked dynamically, as Debian links it; with CULTURE_PAGE naming a
# culture.html that web/build.sh built, the page beside the string file.  Needs dpkg-dev for the flags;
# .ci/package.sh builds the package through this script and checks it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
command -v dpkg-buildflags >/dev/null || {
  echo "debian-package.sh: dpkg-buildflags not found; install dpkg-dev" >&2
  exit 1
}

# CMake reads no CPPFLAGS, so they go in front of the compiler's flags, as
# debhelper does it.  Older dpkg-buildflags lack the C++ library's
# assertions; they are added then.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
case " $cppflags " in *" -D_GLIBCXX_ASSERTIONS "*) ;; *) cppflags="$cppflags -D_GLIBCXX_ASSERTIONS" ;; esac
cxxflags="$cppflags $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
echo "CXXFLAGS: $cxxflags" >&2
echo "LDFLAGS: $ldflags" >&2

# Build type None leaves the optimisation to those flags.  The package takes
# its dependencies from dpkg-shlibdeps.
CXXFLAGS="$cxxflags" LDFLAGS="$ldflags" cmake --fresh -S . -B "$build" \
  -DCMAKE_BUILD_TYPE=None -DCULTURE_TESTS=OFF -DCULTURE_STATIC_RUNTIME=OFF \
  -DCULTURE_INSTALL_BINDIR=games -DCULTURE_INSTALL_DATADIR=share/games/culture \
  -DCULTURE_PAGE="${CULTURE_PAGE:-}" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >&2
cmake --build "$build" -j "$(nproc)" >&2
rm -f "$build"/culture_*.deb
(cd "$build" && cpack -G DEB >&2)
ls "$build"/culture_*.deb
