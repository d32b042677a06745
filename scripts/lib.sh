# Shared by scripts/play and scripts/test: install what is missing, then build into build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Debian packages: the compiler and build tools; SDL2 with its text, image and sound libraries; the
# tools that unpack Box2D's source package (scripts/box2d-prefix builds it from that); SQLite; zlib;
# JSON; the game's font; GoogleTest and Google Benchmark; a virtual display for the window tests; for the
# leaderboard service (board/): cpp-httplib, libpq, OpenSSL's hashes, and PostgreSQL 15 for its tests and
# scripts/board --postgres; for https boards the system's CAs (ca-certificates) and the openssl program
# that makes the tests' throwaway certificates.
PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  dpkg-dev gpgv libsqlite3-dev zlib1g-dev nlohmann-json3-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool libcpp-httplib-dev libpq-dev libssl-dev postgresql-15 curl
  ca-certificates openssl)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Floorshot needs these Debian packages, which are not installed yet:"
  echo "  ${missing[*]}"
  # apt-get runs as root: directly when we are root, else through sudo. sudo drops the environment, so
  # DEBIAN_FRONTEND goes on its command line.
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "They are installed with apt-get, which needs root, and sudo is not installed here." >&2
      echo "Install them as root (for example after 'su -'), then run this script again:" >&2
      echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    echo "Installing them with sudo (it may ask for your password)."
    if ! sudo -v; then
      echo "sudo refused: your user may not use it. Ask an administrator, or install them as root:" >&2
      echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    run=(sudo)
  fi
  echo "Updating the package lists..."
  "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  echo "Installing (this can take a few minutes)..."
  "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

configure() {
  cd "$ROOT"
  if [ ! -f build/build.ninja ]; then
    cmake --preset release >/dev/null
  fi
}

# Builds the given targets (none: everything, tests and benchmarks included).
build() {
  configure
  if [ $# -eq 0 ]; then
    cmake --build build -j"$(nproc)"
  else
    cmake --build build -j"$(nproc)" --target "$@"
  fi
}
