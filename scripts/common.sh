# Shared by scripts/run and scripts/test: install what is missing, then build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${ZOLT_BUILD_DIR:-$ROOT/build}"

PACKAGES=(g++ cmake ninja-build ccache pkg-config
          qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          fonts-dejavu-core xdg-utils
          openssl   # the updater's tests make a certificate for their local https server
          poppler-utils   # the print tests render the PDF pages they print
          locales)        # the tests run under decimal-comma desktop locales too

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The desktop locales the suite runs under besides C.UTF-8: German (decimal
# comma, "." groups thousands) and French (decimal comma, a narrow blank
# groups thousands).
TEST_LOCALES=(C.UTF-8 de_DE.UTF-8 fr_FR.UTF-8)

make_locales() {
  local loc name
  for loc in "${TEST_LOCALES[@]}"; do
    [ "$loc" = C.UTF-8 ] && continue
    name="${loc%%.*}"
    if ! locale -a 2>/dev/null | grep -qix "${name}.utf8"; then
      echo "Making the locale $loc"
      as_root localedef -i "$name" -f UTF-8 "$loc"
    fi
  done
}

build() {
  local jobs
  jobs="${ZOLT_JOBS:-$(nproc)}"
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$BUILD_DIR" -j "$jobs"
}
