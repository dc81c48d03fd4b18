# shellcheck shell=bash
# Sourced by web/build-deps.sh and windows/build-deps.sh: the frame of building libraries from
# Debian's own source packages into one prefix in a cache outside the build tree. The prefix is
# keyed by the source versions and what else the caller names (its compiler, its scripts), so
# the minutes of compiling happen once per change of any of them, by one builder at a time.
#
# The caller sets sources (the source packages), cache_root and configure (the command that
# configures a CMake build for its target), calls find_source_versions, computes key from
# $dsc_names, calls claim_prefix, builds each library with build or build_from and ends with
# finish_prefix.

# Sets dsc_names to the .dsc names of the sources, which carry the versions apt would fetch.
# Asked from an empty folder: apt leaves out the files already in the one it runs in.
find_source_versions() {
  local empty
  mkdir -p "$cache_root/sources"
  empty=$(mktemp -d)
  dsc_names=$(cd "$empty" && apt-get source --print-uris -qq "${sources[@]}" |
    grep -o "'[^']*\.dsc'" | tr -d "'" | xargs -r -n1 basename | sort)
  rmdir "$empty"
  if [ "$(echo "$dsc_names" | wc -l)" -ne ${#sources[@]} ]; then
    echo "build-deps: apt knows no source package for one of: ${sources[*]} (is deb-src enabled?)" >&2
    exit 1
  fi
}

# The key's part that stands for this frame itself.
source_builds_script() { cat "${BASH_SOURCE[0]}"; }

# Ends the script with the prefix of $key printed when it is complete; otherwise takes the
# key's lock (the ./*.sh scripts and test.sh may start together), waits for another builder,
# and prepares an empty prefix, the work folder, the log and the downloaded sources.
# Usage: claim_prefix WHAT (the libraries' name in the progress lines)
claim_prefix() {
  prefix="$cache_root/$key/prefix"
  [ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }
  exec 9>"$cache_root/$key.lock"
  flock 9
  [ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }

  started=$(date +%s)
  work="$cache_root/$key/work"
  rm -rf "$work" "$prefix"
  mkdir -p "$work" "$prefix"
  jobs=$(nproc 2>/dev/null || echo 2)
  log="$cache_root/$key/build.log"
  : >"$log"
  echo "build-deps: building the $1 libraries into $prefix (log: $log)" >&2
  (cd "$cache_root/sources" && apt-get source --download-only -qq "${sources[@]}" >>"$log" 2>&1)
  trap fail_source_build ERR
}

# Unpacks a source package (with Debian's patches) and answers its folder.
unpack() {
  local dsc
  dsc=$(ls "$cache_root/sources/$1"_*.dsc | sort -V | tail -1)
  dpkg-source --no-check -x "$dsc" "$work/$1" >>"$log" 2>&1
  echo "$work/$1"
}

# Configures, builds and installs one library from its source folder into the prefix, static
# and Release, quietly and at lowest priority: the machine is shared.
# Usage: build_from NAME SOURCE_FOLDER [CMAKE_OPTION...]
build_from() {
  local name=$1 src=$2
  shift 2
  local t0
  t0=$(date +%s)
  nice -n 19 "${configure[@]}" -S "$src" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >>"$log" 2>&1
  nice -n 19 cmake --build "$work/build-$name" -j "$jobs" >>"$log" 2>&1
  cmake --install "$work/build-$name" >>"$log" 2>&1
  echo "build-deps: $name built in $(($(date +%s) - t0)) s" >&2
}

# build_from with the folder of source package NAME. Usage: build NAME [CMAKE_OPTION...]
build() {
  local name=$1
  shift
  build_from "$name" "$(unpack "$name")" "$@"
}

fail_source_build() {
  echo "build-deps: failed; the end of $log:" >&2
  tail -30 "$log" >&2
  exit 1
}

# Marks the prefix complete and prints it.
finish_prefix() {
  trap - ERR
  rm -rf "$work"
  echo "build-deps: all libraries built in $(($(date +%s) - started)) s" >&2
  touch "$prefix/.complete"
  echo "$prefix"
}
