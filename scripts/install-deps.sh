#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests, the programs and the scripts of the repo need,
# when any is missing.
#   scripts/install-deps.sh                   what ./run.sh and ./test.sh need
#   scripts/install-deps.sh --desktop-tools   also Xvfb, xdotool, ImageMagick and gtk-launch, for driving
#                                             the desktop program in a virtual display (started from its
#                                             menu entry) and taking screenshots
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxml2-dev zlib1g-dev libcli11-dev
  qt6-base-dev qt6-translations-l10n
  python3 time
  mythes-ru
  libhunspell-dev hunspell-ru
  debian-faq-ru
  dpkg-dev help2man lintian desktop-file-utils appstream
)
if [ "${1:-}" = "--desktop-tools" ]; then
  packages+=(xvfb xauth xdotool imagemagick libgtk-3-bin)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
