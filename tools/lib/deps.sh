# Shared by tools/test and tools/run: Debian packages and the build.
HVAC_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev fonts-dejavu-core
  libdxflib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3-ezdxf
  dbus-daemon
  poppler-utils
  qt6-translations-l10n
)

# Only tools/fuzz needs these: clang and its sanitizer and libFuzzer
# runtimes (libclang_rt.fuzzer), which Debian ships per clang version.
HVAC_FUZZ_PACKAGES=(clang)

# Installs the Debian packages given that are not installed yet.
hvac_install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

hvac_install_deps() {
  hvac_install_packages "${HVAC_PACKAGES[@]}"
}

hvac_install_fuzz_deps() {
  hvac_install_packages "${HVAC_FUZZ_PACKAGES[@]}"
  local major
  major=$(clang++ -dumpversion | cut -d. -f1)
  hvac_install_packages "libclang-rt-${major}-dev"
}

hvac_configure_and_build() {
  if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build build -j"$(nproc)"
}
