#!/usr/bin/env bash
# Installs the built app into a fresh prefix and converts a three-track book with the installed
# executable: the system's FFmpeg on PATH, nothing beside the executable, chapters read back with
# ffprobe. Arguments: the build folder.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# What the install lays out, and no link (to a build machine's FFmpeg or anything else).
expected="bin/Quendrove
share/applications/quendrove.desktop
share/icons/hicolor/256x256/apps/quendrove.png
share/quendrove/DonatePayPal.png
share/quendrove/quendrove.png"
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] || fail "installed files:"$'\n'"$actual"
[ -z "$(find "$prefix" -type l)" ] || fail "links installed"
grep -qx 'Exec=Quendrove %f' "$prefix/share/applications/quendrove.desktop" || fail "desktop Exec line"
grep -qx 'Icon=quendrove' "$prefix/share/applications/quendrove.desktop" || fail "desktop Icon line"

# Three tracks of 2, 3 and 4 seconds, one of each input type.
src="$work/my tracks"
mkdir -p "$src"
tone() { ffmpeg -v error -y -f lavfi -i "sine=frequency=$1:duration=$2" "${@:3}"; }
tone 440 2 "$src/one.wav"
tone 550 3 -c:a libmp3lame "$src/two.mp3"
tone 660 4 -c:a aac "$src/three.aac"
book="$work/out/The Book.m4b"
printf '%s\n' '[Settings]' 'Title=The Installed Book' "OutputPath=$book" "OutputField=$book" '[Tracks]' \
  "$src/one.wav|Opening" "$src/two.mp3|Middle" "$src/three.aac|Ending" >"$work/book.tavrel"

# The installed program, found as the desktop file names it, with the system's FFmpeg on PATH.
home="$work/home"
mkdir -p "$home"
run_path="$prefix/bin:$(dirname "$(command -v ffmpeg)"):/usr/bin:/bin"
[ "$(PATH=$run_path command -v Quendrove)" = "$prefix/bin/Quendrove" ] || fail "Quendrove not found on PATH"
status=0
(cd "$work" && env -i PATH="$run_path" HOME="$home" QT_QPA_PLATFORM=offscreen \
  timeout 100 Quendrove --convert "$work/book.tavrel") >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" -eq 0 ] || { cat "$work/stdout" "$work/stderr" >&2; fail "conversion exit status $status"; }
grep -qx 'Conversion complete' "$work/stdout" || fail "no completion reported"

# Nothing beside the executable, and nothing downloaded into the user's data folder.
[ "$(ls -A "$prefix/bin")" = "Quendrove" ] || fail "beside the executable: $(ls -A "$prefix/bin")"
[ -z "$(find "$home" -type f)" ] || fail "files in the user's folders: $(find "$home" -type f)"

# The book: its title and one chapter per track, each ending near its track's end.
[ "$(ffprobe -v error -show_entries format_tags=title -of csv=p=0 "$book")" = "The Installed Book" ] ||
  fail "book title"
chapters=$(ffprobe -v error -show_chapters -of csv=p=0 "$book" | cut -d, -f4,6,7)
expected_titles="Opening Middle Ending"
expected_ends="2 5 9"
titles=$(echo "$chapters" | cut -d, -f3 | xargs)
[ "$titles" = "$expected_titles" ] || fail "chapter titles: $titles"
ends=$(echo "$chapters" | cut -d, -f2 | awk '{ printf "%.0f ", $1 }' | xargs)
[ "$ends" = "$expected_ends" ] || fail "chapter ends: $chapters"
[ "$(echo "$chapters" | head -1 | cut -d, -f1)" = "0.000000" ] || fail "first chapter start: $chapters"

# A conversion that cannot be done ends with a failure status, and a refused command line with 2.
status=0
(cd "$work" && env -i PATH="$run_path" HOME="$home" QT_QPA_PLATFORM=offscreen \
  timeout 100 Quendrove --convert "$work/missing.tavrel") >/dev/null 2>"$work/stderr" || status=$?
[ "$status" -eq 1 ] || fail "missing project: exit status $status"
grep -q 'not found' "$work/stderr" || fail "missing project: $(cat "$work/stderr")"
status=0
env -i PATH="$run_path" QT_QPA_PLATFORM=offscreen Quendrove --no-such-option >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "unknown option: exit status $status"
echo "installed app converted: $chapters"
