#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, non-interactively,
# and only when one of them is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config lld
  qt6-base-dev libgl-dev libxcb1-dev
  # the desktop's own file dialogs on GNOME and in sandboxes; bare X keeps Qt's
  qt6-gtk-platformtheme qt6-xdgdesktopportal-platformtheme
  libfftw3-dev librtmidi-dev libfluidsynth-dev timgm6mb-soundfont
  fonts-liberation2
  libgtest-dev libbenchmark-dev
  xvfb xauth
  # the desk's stacking tests: a window manager beside Xvfb, real clicks
  openbox xdotool x11-utils
  # pdfimages: printed pages are compared with the pictures they were drawn from
  poppler-utils
  python3
  locales
  clang-16 libclang-rt-16-dev
)

# The reward's test plays through a PulseAudio server of its own and records
# it with parec. On a desktop whose sound server is PipeWire's, PulseAudio's
# own server would compete for the session's sound socket: there only the
# tools are installed (the test then skips, outside CI).
PACKAGES+=(pulseaudio-utils)
dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q "install ok installed" || PACKAGES+=(pulseaudio)

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# The tests check that files come out the same under a German and a French
# locale, so those two must exist.
make_locales() {
  for l in de_DE fr_FR; do
    locale -a 2>/dev/null | grep -qi "^$l.utf-\?8$" || $SUDO localedef -i "$l" -f UTF-8 "$l.UTF-8"
  done
}

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  make_locales
  exit 0
fi

echo "Installing: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
make_locales
