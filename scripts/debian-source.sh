# shellcheck shell=bash
# Sourced by the scripts that build a library from Debian's own source
# package (mingw-libdeflate.sh, libspng.sh, mingw-benchmark.sh).
#
# vt_debian_source PACKAGE VERSION: makes sure apt knows bookworm's source
# index (adding /etc/apt/sources.list.d/vt-bookworm-src.sources when no
# source entry for bookworm is configured, and fetching only that index when
# it is missing), then unpacks that version of the package with apt-get
# source, which checks it against the signed archive. Sets work (a fresh
# folder, removed at exit) and tree (the unpacked source). Needs root.
vt_debian_source() {
  local package=$1 version=$2
  local own_list=/etc/apt/sources.list.d/vt-bookworm-src.sources
  # $(RELEASE) is apt's own field, not a shell expansion.
  # shellcheck disable=SC2016
  if ! apt-get indextargets --no-release-info --format '$(RELEASE)' 'Created-By: Sources' | grep -qx bookworm; then
    cat >"$own_list" <<'LIST'
# Added by the engine's scripts/install-deps.sh: Debian's source packages,
# for the libraries the Windows DLLs, the Linux library and the benchmarks
# are built with.
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
  fi
  if ! apt-cache showsrc --only-source "$package" 2>/dev/null | grep -qx "Version: $version"; then
    if [ -f "$own_list" ]; then
      # Only the source index is missing: fetch that one and keep the others.
      apt-get update -qq -o Dir::Etc::SourceList="$own_list" -o Dir::Etc::SourceParts=- -o APT::Get::List-Cleanup=0
    else
      apt-get update -qq
    fi
  fi

  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # apt downloads as its own user; it may write here.
  id -u _apt >/dev/null 2>&1 && chown _apt "$work"
  (cd "$work" && apt-get source -q --only-source "$package=$version" >"$work/source.log" 2>&1) || {
    cat "$work/source.log" >&2
    echo "apt-get source $package=$version failed" >&2
    exit 1
  }
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
  [ -n "$tree" ] || {
    echo "no source tree for $package $version in $work" >&2
    exit 1
  }
}
