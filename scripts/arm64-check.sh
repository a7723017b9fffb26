#!/usr/bin/env bash
# Cross-builds Outrigger for 64-bit Arm with Debian's aarch64 tool chain and arm64 libraries, then
# runs the headless test suite under qemu-user. Not part of CI: it installs a second architecture
# and takes a while. Usage: scripts/arm64-check.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

# What the cross build needs: the tool chain and qemu for this machine, every library the game
# links in its arm64 build (header-only ones are shared between architectures), and Mesa for
# the tests that render offscreen.
host_packages=(crossbuild-essential-arm64 qemu-user cmake ninja-build pkg-config libglm-dev nlohmann-json3-dev fonts-dejavu-core)
arm64_packages=(libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev libstb-dev libsqlite3-dev libcurl4-openssl-dev
                libgtest-dev libgmock-dev libgl1-mesa-dri libegl-mesa0)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "arm64-check: adding the arm64 architecture"
  $sudo dpkg --add-architecture arm64
  $sudo apt-get update -q
fi
missing=()
for p in "${host_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
for p in "${arm64_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p:arm64" 2>/dev/null | grep -q "install ok installed" || missing+=("$p:arm64")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "arm64-check: installing ${missing[*]}"
  $sudo apt-get update -q
  # Refuse a plan that would take this machine's own libraries away to make room.
  if $sudo apt-get install -s -y -q --no-install-recommends "${missing[@]}" | grep -q '^Remv'; then
    echo "arm64-check: installing these would remove installed packages; not going on" >&2
    exit 2
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build=build/arm64
mkdir -p "$build"
cat > "$build/toolchain.cmake" <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Tests (and their discovery) run through qemu; the arm64 loader and libraries are installed
# at their multiarch places, so qemu finds them from /.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/)
TOOLCHAIN

# pkg-config reads the arm64 .pc files only (plus the shared ones).
export PKG_CONFIG_LIBDIR=/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig
export PKG_CONFIG_SYSROOT_DIR=/
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$PWD/$build/toolchain.cmake" \
  -DOUTRIGGER_BENCH=OFF >/dev/null
cmake --build "$build" -j "${OUTRIGGER_JOBS:-$(nproc)}"
file "$build/app/outrigger"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The tests that draw need Mesa's llvmpipe, whose JIT crashes under qemu-user (softpipe draws
# black frames there); everything else runs. Under emulation every test is slower: ten times
# the usual time.
drawing='^(SceneTest\.|ShippedScenes\.(EachRendersAFrameOffscreen|ACraneLevelFromAnotherFolderReadsTheOneContentFolder))'
ctest --test-dir "$build" -j "${OUTRIGGER_JOBS:-$(nproc)}" --output-on-failure --timeout 1500 -E "$drawing" "$@"
qemu-aarch64 -L / "$build/app/outrigger" --check --content content
