#!/usr/bin/env bash
# The real launcher on a real (virtual) display: hover and click with xdotool, watch the screen,
# and check what reaches a fake default browser and a fake patcher.
# Usage: launcher_e2e.sh BUILD_DIR   (run under xvfb-run)
set -euo pipefail
build=$1
work=$(mktemp -d)
launcher_pid=
cleanup() {
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The program and its sound module copied together to a folder of their own, with a fake patcher.
mkdir -p "$work/bin"
cp "$build/launcher" "$build/libVelsound.so" "$work/bin/"
cat > "$work/bin/AutoPatch.exe" <<SH
#!/bin/sh
printf '%s\n' "\$#" "\$@" > "$work/patcher.args"
pwd > "$work/patcher.cwd"
SH
chmod +x "$work/bin/AutoPatch.exe"

# A fake default browser for http links and local pages.
mkdir -p "$work/xdg-data/applications" "$work/xdg-config"
cat > "$work/fake-browser" <<SH
#!/bin/sh
printf '%s\n' "\$@" >> "$work/browser.log"
SH
chmod +x "$work/fake-browser"
cat > "$work/xdg-data/applications/fake-browser.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Fake browser
Exec=$work/fake-browser %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;
DESKTOP
cat > "$work/xdg-config/mimeapps.list" <<LIST
[Default Applications]
x-scheme-handler/http=fake-browser.desktop
x-scheme-handler/https=fake-browser.desktop
text/html=fake-browser.desktop
LIST
export XDG_DATA_HOME="$work/xdg-data" XDG_CONFIG_HOME="$work/xdg-config"
export XDG_DATA_DIRS="$work/xdg-data:/usr/share"

# The skin: the test's own, from the test program that writes it.
mkdir -p "$work/skin"
"$build/tests/write_e2e_skin" "$work/skin"

export SDL_AUDIODRIVER=dummy
export WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1
(cd "$work/skin" && exec "$work/bin/launcher") &
launcher_pid=$!

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Play$' | head -n 1) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "window $wid at $X,$Y ${WIDTH}x$HEIGHT"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "window is ${WIDTH}x$HEIGHT"

pixel() { # x y in window coordinates -> hex colour on screen
  import -window root -crop "1x1+$((X + $1))+$((Y + $2))" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]\{6\}'
}
wait_for() { # condition-command... ; up to 10 s
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}

# The Page button (495, 77): its normal picture, then hovered.
page_x=$((495 + 60)); page_y=$((77 + 20))
xdotool mousemove $((X + 10)) $((Y + 590))
sleep 0.5
normal=$(pixel $page_x $page_y)
xdotool mousemove $((X + page_x)) $((Y + page_y))
hovered_now() { [ "$(pixel $page_x $page_y)" != "$normal" ]; }
wait_for hovered_now || fail "hovering Page changed nothing ($normal)"
hovered=$(pixel $page_x $page_y)
echo "Page normal $normal, hovered $hovered"

# Outside the outline the screen beneath shows (the test skin cuts away the bottom-right corner).
outside=$(pixel 795 595)
inside=$(pixel 20 580)
echo "outside the outline $outside, inside $inside"
[ "$outside" != "$inside" ] || fail "the outline did not cut the window"

# A click on Page opens link slot 0 with the default browser.
xdotool click 1
browser_called() { grep -q 'http://example.invalid/page' "$work/browser.log" 2>/dev/null; }
wait_for browser_called || fail "the browser did not receive the Page link"

# Enter starts the patcher with "blacknull" in the launcher's current folder, then closes.
xdotool mousemove $((X + 478 + 60)) $((Y + 32 + 20))
sleep 0.3
xdotool click 1
patcher_called() { [ -f "$work/patcher.args" ]; }
wait_for patcher_called || fail "the patcher did not start"
[ "$(cat "$work/patcher.args")" = "$(printf '1\nblacknull')" ] || fail "patcher args: $(cat "$work/patcher.args")"
[ "$(cat "$work/patcher.cwd")" = "$work/skin" ] || fail "patcher ran in $(cat "$work/patcher.cwd")"
launcher_gone() { ! kill -0 "$launcher_pid" 2>/dev/null; }
wait_for launcher_gone || fail "the launcher did not close after Enter"
launcher_pid=
grep -q 'Counts=1' "$work/skin/ini/GameSetUp.ini" || fail "the launch was not counted"
echo "1 passed, 0 failed"
