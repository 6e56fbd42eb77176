# The FOX toolkit for Windows, built once from Debian's own source package
# and kept outside the clone. Sourced by scripts/windows; sets FOX_WINDOWS to
# the folder holding include/fox-1.6 and lib/libFOX-1.6.a.
#
# The source comes through apt from the machine's own Debian mirror, with a
# deb-src entry in a private apt configuration (the machine's sources stay as
# they are). apt checks the .dsc against the signed Sources index; the
# original tarball is checked here against the .dsc's SHA-256 sums. The
# package's Debian part is not needed, and a mirror may lack it.

fox_version=1.6.57
fox_package=fox1.6
fox_dsc=${fox_package}_${fox_version}-1.dsc
fox_orig=${fox_package}_${fox_version}.orig.tar.gz
# How the library is built: changing it makes a new cache entry.
fox_recipe="--disable-shared --enable-static --disable-jpeg --disable-png --disable-tiff --disable-zlib --disable-bz2lib --without-x --without-xft --with-opengl=no"
# The runtime's own printf and strtod, not msvcrt's: C99 digits, as glibc's.
# No fast math: the toolkit's number texts are the program's.
fox_flags="-O2 -DNDEBUG -D__USE_MINGW_ANSI_STDIO=1 -ffp-contract=off"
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

fetch_fox_source() {
  local into=$1 apt_dir mirror suite keyring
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
  # the Debian part may be missing on the mirror: only the .dsc and the tarball count
  (cd "$into" && apt-get "${opts[@]}" -qq source --download-only "$fox_package=$fox_version-1" >/dev/null 2>&1 || true)
  rm -rf "$apt_dir"
  [ -s "$into/$fox_dsc" ] && [ -s "$into/$fox_orig" ] || { echo "apt did not fetch $fox_dsc and $fox_orig" >&2; return 1; }
  # the tarball against the .dsc's sum
  local want got
  want=$(awk '/^Checksums-Sha256:/ {on=1; next} /^[^ ]/ {on=0} on && $3 == f {print $1}' f="$fox_orig" "$into/$fox_dsc")
  got=$(sha256sum "$into/$fox_orig" | cut -d" " -f1)
  [ -n "$want" ] && [ "$want" = "$got" ] || { echo "$fox_orig: SHA-256 $got, the .dsc says '$want'" >&2; return 1; }
  echo "$got"
}

# Sets FOX_WINDOWS, building the library first if the cache lacks it.
windows_fox() {
  local work sum compiler key
  work=$(mktemp -d)
  sum=$(fetch_fox_source "$work") || { rm -rf "$work"; return 1; }
  compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
  key=$(printf '%s\n' "$sum" "$compiler" "$fox_recipe" "$fox_flags" | sha256sum | cut -c1-16)
  FOX_WINDOWS=$fox_cache_root/fox-$fox_version-windows-x64-$key
  if [ -f "$FOX_WINDOWS/lib/libFOX-1.6.a" ]; then
    echo "FOX $fox_version for Windows: cached in $FOX_WINDOWS"
    rm -rf "$work"
    return 0
  fi
  echo "FOX $fox_version for Windows: building into $FOX_WINDOWS (about five minutes on two cores)"
  (
    set -e
    cd "$work"
    tar xzf "$fox_orig"
    cd "$fox_package-$fox_version"
    # shellcheck disable=SC2086
    ./configure -q --host=x86_64-w64-mingw32 --prefix="$FOX_WINDOWS.partial" $fox_recipe \
      CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
      CPPFLAGS="-D__USE_MINGW_ANSI_STDIO=1" CXXFLAGS="$fox_flags" >/dev/null
    make -s -j"$(nproc)" -C src >/dev/null 2>&1 || make -C src  # the log only when it fails
    make -s -C src install >/dev/null
    make -s -C include install >/dev/null
  ) || { rm -rf "$work" "$FOX_WINDOWS.partial"; return 1; }
  rm -rf "$FOX_WINDOWS"
  mv "$FOX_WINDOWS.partial" "$FOX_WINDOWS"  # whole or not at all
  rm -rf "$work"
}
