# The FOX toolkit for Windows, and GMP and MPFR, built once from Debian's own
# source packages and kept outside the clone. Sourced by scripts/windows;
# sets FOX_WINDOWS to the folder holding include/fox-1.6 and lib/libFOX-1.6.a,
# MPFR_WINDOWS to the one holding include/mpfr.h, lib/libmpfr.a and libgmp.a.
#
# The source comes through apt from the machine's own Debian mirror, with a
# deb-src entry in a private apt configuration (the machine's sources stay as
# they are). apt checks the .dsc against the signed Sources index; the
# original tarball is checked here against the .dsc's SHA-256 sums. The
# package's Debian part is not needed, and a mirror may lack it.

fox_version=1.6.57
fox_package=fox1.6
fox_orig=${fox_package}_${fox_version}.orig.tar.gz
# How the library is built: changing it makes a new cache entry.
fox_recipe="--disable-shared --enable-static --disable-jpeg --disable-png --disable-tiff --disable-zlib --disable-bz2lib --without-x --without-xft --with-opengl=no"
# The runtime's own printf and strtod, not msvcrt's: C99 digits, as glibc's.
# No fast math: the toolkit's number texts are the program's.
# FOX's configure sets CXXFLAGS itself (its warnings), over the caller's:
# these are added to its own at make, and the compile commands checked.
fox_flags="-O2 -DNDEBUG -D__USE_MINGW_ANSI_STDIO=1 -ffp-contract=off"
# 2: the flags given at make, the libraries' licence texts kept beside them
recipe_version=2
fox_cache_root=${MORVANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/morvane}

# The first Debian mirror, suite and keyring of the machine's apt sources.
debian_mirror() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '/^URIs:/ && !u {u=$2} /^Suites:/ && !s {s=$2} /^Signed-By:/ && !k {k=$2}
         /^$/ {if (u ~ /debian\/?$/ && s !~ /security/) {print u, s, k; exit} u=s=k=""}
         END {if (u ~ /debian\/?$/ && s !~ /security/) print u, s, k}' "$f" | head -n 1
  done | head -n 1
  [ -f /etc/apt/sources.list ] && awk '$1 == "deb" && $0 !~ /security/ {
      for (i = 2; i <= NF; ++i) if ($i !~ /^\[/) {print $i, $(i+1), ""; exit}}' /etc/apt/sources.list
}

# Fetches a Debian source package's .dsc and original tarball into a folder
# (the Debian part is not needed, and a mirror may lack it), checks the
# tarball against the .dsc's SHA-256 sums and prints its sum.
#   fetch_debian_source FOLDER PACKAGE VERSION ORIGINAL_TARBALL
fetch_debian_source() {
  local into=$1 package=$2 version=$3 orig=$4 apt_dir mirror suite keyring
  local dsc=${package}_${version#*:}.dsc
  read -r mirror suite keyring < <(debian_mirror | head -n 1)
  [ -n "$mirror" ] || { echo "no Debian mirror in the apt sources" >&2; return 1; }
  apt_dir=$(mktemp -d)
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  echo "deb-src [signed-by=${keyring:-/usr/share/keyrings/debian-archive-keyring.gpg}] $mirror $suite main" \
    > "$apt_dir/sources.list"
  local opts=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
              -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root)
  [ "$(id -u)" -eq 0 ] || opts+=(-o Debug::NoLocking=1)
  apt-get "${opts[@]}" -qq update
  (cd "$into" && apt-get "${opts[@]}" -qq source --download-only "$package=$version" >/dev/null 2>&1 || true)
  rm -rf "$apt_dir"
  [ -s "$into/$dsc" ] && [ -s "$into/$orig" ] || { echo "apt did not fetch $dsc and $orig" >&2; return 1; }
  # the tarball against the .dsc's sum
  local want got
  want=$(awk '/^Checksums-Sha256:/ {on=1; next} /^[^ ]/ {on=0} on && $3 == f {print $1}' f="$orig" "$into/$dsc")
  got=$(sha256sum "$into/$orig" | cut -d" " -f1)
  [ -n "$want" ] && [ "$want" = "$got" ] || { echo "$orig: SHA-256 $got, the .dsc says '$want'" >&2; return 1; }
  echo "$got"
}

fetch_fox_source() { fetch_debian_source "$1" "$fox_package" "$fox_version-1" "$fox_orig"; }

# The compile commands a dry run of a make prints (the rest of the line)
# carry every one of the flags; else says which is missing.
#   compiles_with FLAGS MAKE-COMMAND...
compiles_with() {
  local flags=$1 commands flag
  shift
  commands=$("$@" 2>/dev/null | grep -E -- '(mode=compile|[[:space:]]-c[[:space:]])' | head -n 5)
  [ -n "$commands" ] || { echo "no compile command in: $*" >&2; return 1; }
  for flag in $flags; do
    grep -q -- "$flag" <<<"$commands" || { echo "the compiler is not given $flag: $*" >&2; return 1; }
  done
}

# Sets FOX_WINDOWS, building the library first if the cache lacks it.
windows_fox() {
  local work sum compiler key
  work=$(mktemp -d)
  sum=$(fetch_fox_source "$work") || { rm -rf "$work"; return 1; }
  compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
  key=$(printf '%s\n' "$sum" "$compiler" "$fox_recipe" "$fox_flags" "$recipe_version" | sha256sum | cut -c1-16)
  FOX_WINDOWS=$fox_cache_root/fox-$fox_version-windows-x64-$key
  if [ -f "$FOX_WINDOWS/lib/libFOX-1.6.a" ]; then
    echo "FOX $fox_version for Windows: cached in $FOX_WINDOWS"
    rm -rf "$work"
    return 0
  fi
  echo "FOX $fox_version for Windows: building into $FOX_WINDOWS (about 20 minutes on two cores, once)"
  # each step checked: set -e does not hold in a subshell whose status is tested
  (
    cd "$work" && tar xzf "$fox_orig" && cd "$fox_package-$fox_version" || exit 1
    # shellcheck disable=SC2086
    ./configure -q --host=x86_64-w64-mingw32 --prefix="$FOX_WINDOWS.partial" $fox_recipe \
      CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
      CPPFLAGS="-D__USE_MINGW_ANSI_STDIO=1" >/dev/null || exit 1
    flags="$(sed -n 's/^CXXFLAGS = //p' src/Makefile) $fox_flags"
    compiles_with "$fox_flags" make -n -C src CXXFLAGS="$flags" || exit 1
    make -s -j"${jobs:-$(nproc)}" -C src CXXFLAGS="$flags" >/dev/null 2>&1 || make -C src CXXFLAGS="$flags" || exit 1
    make -s -C src install >/dev/null && make -s -C include install >/dev/null &&
      mkdir -p "$FOX_WINDOWS.partial/licences" && cp LICENSE "$FOX_WINDOWS.partial/licences/FOX-LICENSE.txt" &&
      cp LICENSE_ADDENDUM "$FOX_WINDOWS.partial/licences/FOX-LICENSE-ADDENDUM.txt"
  ) || { rm -rf "$work" "$FOX_WINDOWS.partial"; return 1; }
  rm -rf "$FOX_WINDOWS"
  mv "$FOX_WINDOWS.partial" "$FOX_WINDOWS"  # whole or not at all
  rm -rf "$work"
}

# GMP and MPFR for Windows, built once like FOX from Debian's source
# packages: the program's sines and cosines there (compute/elementary_windows.cpp),
# correctly rounded for every double. Sets MPFR_WINDOWS to the folder holding
# include/ and lib/ with libmpfr.a and libgmp.a.
gmp_version=2:6.2.1+dfsg1-1.1 gmp_orig=gmp_6.2.1+dfsg1.orig.tar.xz
mpfr_version=4.2.0-1 mpfr_orig=mpfr4_4.2.0.orig.tar.xz
mpfr_recipe="--host=x86_64-w64-mingw32 --disable-shared --enable-static"
windows_mpfr() {
  local work gmp_sum mpfr_sum compiler key
  work=$(mktemp -d)
  gmp_sum=$(fetch_debian_source "$work" gmp "$gmp_version" "$gmp_orig") &&
    mpfr_sum=$(fetch_debian_source "$work" mpfr4 "$mpfr_version" "$mpfr_orig") || { rm -rf "$work"; return 1; }
  compiler=$(x86_64-w64-mingw32-gcc-posix --version | head -n 1)
  key=$(printf '%s\n' "$gmp_sum" "$mpfr_sum" "$compiler" "$mpfr_recipe" "$recipe_version" | sha256sum | cut -c1-16)
  MPFR_WINDOWS=$fox_cache_root/gmp-mpfr-windows-x64-$key
  if [ -f "$MPFR_WINDOWS/lib/libmpfr.a" ] && [ -f "$MPFR_WINDOWS/lib/libgmp.a" ]; then
    echo "GMP and MPFR for Windows: cached in $MPFR_WINDOWS"
    rm -rf "$work"
    return 0
  fi
  echo "GMP and MPFR for Windows: building into $MPFR_WINDOWS (about six minutes on two cores, once)"
  # each step checked: set -e does not hold in a subshell whose status is tested
  (
    cd "$work" && tar xJf "$gmp_orig" && tar xJf "$mpfr_orig" && cd "$work"/gmp-*/ || exit 1
    # Debian's tarball leaves GMP's manual out (it is not free under DFSG): a doc folder with nothing to make
    [ -f doc/Makefile.in ] || { mkdir -p doc && printf 'all:\n.DEFAULT:\n\t@:\n' >doc/Makefile.in; } || exit 1
    # shellcheck disable=SC2086
    ./configure -q $mpfr_recipe --prefix="$MPFR_WINDOWS.partial" CC=x86_64-w64-mingw32-gcc-posix >/dev/null || exit 1
    compiles_with "-O2" make -n -C mpn || exit 1  # the optimisation GMP's configure chooses
    make -s -j"${jobs:-$(nproc)}" >/dev/null 2>&1 || make || exit 1  # the log only when it fails
    make -s install >/dev/null && mkdir -p "$MPFR_WINDOWS.partial/licences" &&
      cp COPYING.LESSERv3 "$MPFR_WINDOWS.partial/licences/GMP-LGPL-3.txt" &&
      cp COPYINGv3 "$MPFR_WINDOWS.partial/licences/GPL-3.txt" && cd "$work"/mpfr-*/ || exit 1
    # shellcheck disable=SC2086
    ./configure -q $mpfr_recipe --prefix="$MPFR_WINDOWS.partial" --with-gmp="$MPFR_WINDOWS.partial" \
      CC=x86_64-w64-mingw32-gcc-posix >/dev/null || exit 1
    compiles_with "-O2" make -n -C src || exit 1
    make -s -j"${jobs:-$(nproc)}" >/dev/null 2>&1 || make || exit 1
    make -s install >/dev/null && cp COPYING.LESSER "$MPFR_WINDOWS.partial/licences/MPFR-LGPL-3.txt"
  ) || { rm -rf "$work" "$MPFR_WINDOWS.partial"; return 1; }
  rm -rf "$MPFR_WINDOWS"
  mv "$MPFR_WINDOWS.partial" "$MPFR_WINDOWS"  # whole or not at all
  rm -rf "$work"
}
