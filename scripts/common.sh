# Shared by run.sh and test.sh: the one list of Debian packages the project needs, and the
# configure-and-build step. Source it; do not run it.

# Packages for building and running the program.
QUILLON_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # Qt's own dialog texts (file dialogs, edit menus) in German and Italian.
  qt6-translations-l10n
  nlohmann-json3-dev libgettextpo-dev zlib1g-dev libmariadb-dev libpugixml-dev
  mkvtoolnix
)
# Further packages for the tests and benchmarks (python3 runs the stand-ins in tests/fakes;
# Xvfb and xdotool drive the real program on a display of its own; strace slows or fails the
# real mkvmerge's and mkvpropedit's writes, as a slow or full disk does; bubblewrap starts the
# real mkvpropedit in a sandbox of its own; the tests see only the DejaVu Sans font, see
# tests/fonts).
QUILLON_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fontconfig
  mariadb-server mariadb-client
  clang libclang-rt-dev
  libpcre2-dev locales
  python3 strace bubblewrap
  # A FUSE file system that loses writes while the kernel keeps their pages.
  python3-fusepy fuse3
  mkvtoolnix-gui
  xvfb xdotool
)
# bench/startup.sh: mkvtoolnix-gui to measure against, the XCB headers for its timer.
QUILLON_BENCH_PACKAGES=(mkvtoolnix-gui libxcb1-dev)
# Only needed to show the window on a machine without a display.
QUILLON_DISPLAY_PACKAGES=(xvfb xauth x11-utils)

quillon_install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# quillon_ensure_locale NAME (e.g. de_DE.UTF-8): generates the locale with localedef (package
# "locales") when the system does not have it yet.
quillon_ensure_locale() {
  local name=$1
  local wanted
  wanted=$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8$/utf8/')
  locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | grep -qxF "$wanted" && return 0
  echo "Generating the locale $name"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo localedef -i "${name%%.*}" -f "${name#*.}" "$name"
}

# quillon_build BUILD_DIR BUILD_TYPE [extra cmake args...]
quillon_build() {
  local dir=$1 type=$2
  shift 2
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quillon-ccache}"
  export CCACHE_BASEDIR="$QUILLON_ROOT"
  export CCACHE_NOHASHDIR=1
  ccache --max-size=5G >/dev/null 2>&1 || true
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$QUILLON_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
  fi
  quillon_cmake_build "$dir"
}

# quillon_cmake_build BUILD_DIR [cmake --build args...]: builds; on a failure, tells the room and
# memory left, since a step that fails without a compiler's word (an archiver or linker cut off)
# is most often a full disk or exhausted memory.
quillon_cmake_build() {
  local dir=$1
  shift
  if ! cmake --build "$dir" -j "${QUILLON_JOBS:-$(nproc)}" "$@"; then
    echo "the build in $dir failed; room and memory at that moment:" >&2
    df -h "$dir" >&2 || true
    free -m >&2 || true
    return 1
  fi
}
