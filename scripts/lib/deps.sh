# Installs the Debian packages named as arguments that are not there yet.
# Sourced by the run and test commands; does nothing when all are present.
install_missing() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # waits while another program holds the package database
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(cmake make g++ pkg-config libfox-1.6-dev libmpfr-dev libx11-dev librsvg2-bin icoutils)
TEST_PACKAGES=(python3 googletest libgtest-dev libicu-dev xvfb xauth x11-utils x11-xserver-utils openbox libx11-dev libxtst-dev locales locales-all strace acl e2fsprogs btrfs-progs xfsprogs dosfstools fusefat)
CHECK_PACKAGES=(valgrind clang libclang-rt-14-dev)
# scripts/bench: the virtual X server, callgrind, Google Benchmark, XTest and DAMAGE for the clicks
BENCH_PACKAGES=(xvfb xauth valgrind libbenchmark-dev libxtst-dev libxdamage-dev)
# scripts/screenshot: the virtual X server, xwininfo, and ImageMagick's import
SCREENSHOT_PACKAGES=(xvfb x11-utils imagemagick)
PACKAGE_PACKAGES=(dpkg-dev lintian desktop-file-utils appstream libxml2-utils file binutils git python3 python3-xdg)
# The Windows build (scripts/windows): the cross compilers, NSIS, zip, what
# fetches the toolkit's and MPFR's sources, and m4 for GMP's build; its
# checks add Wine (wine brings the wine and wineboot commands, wine64 the
# 64-bit loader) and googletest's sources.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis zip dpkg-dev m4 xz-utils)
WINDOWS_TEST_PACKAGES=(wine wine64 googletest xdotool xclip xvfb xauth unzip)
