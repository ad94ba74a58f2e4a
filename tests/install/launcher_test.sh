#!/bin/sh
# launcher_test.sh <build folder> <source folder>: installs the build into a
# temporary prefix and starts the launcher with a temporary HOME, the program
# replaced by a stand-in (FINGERPALAVER_EXEC) that records where it ran and
# writes a palvrd.ini as the program does when it ends.
set -u
build=${1:?build folder}
source=${2:?source folder}

failures=0
fail() {
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
  what=$1
  shift
  "$@" || fail "$what"
}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/fp-install-XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
launcher=$prefix/bin/fingerpalaver
share=$prefix/share/fingerpalaver

# ---- What the installation holds ----------------------------------------------

check "launcher is executable" test -x "$launcher"
check "program is executable" test -x "$prefix/libexec/fingerpalaver/fingerpalaver"
# The helper that copies the delivered files is installed beside the program.
deliver=$(find "$prefix" -type f -name fingerpalaver-deliver | head -n 1)
check "its copying helper is executable" test -n "$deliver" -a -x "$deliver"
delivered=0
for f in "$source"/assets/*; do
  [ -f "$f" ] || continue
  delivered=$((delivered + 1))
  check "delivered ${f##*/} installed unchanged" cmp -s "$f" "$share/${f##*/}"
done
check "some files are delivered" test "$delivered" -gt 0
check "palvrd.ini is not delivered" test ! -e "$share/palvrd.ini"
check "the manual page is installed" gzip -t "$prefix/share/man/man1/fingerpalaver.1.gz"
check "the licences are installed" grep -q '^License: Expat' "$prefix/share/doc/fingerpalaver/copyright"

desktop=$prefix/share/applications/fingerpalaver.desktop
for line in "Type=Application" "Name=Fingerpalaver" "Categories=Education;" \
  "Exec=fingerpalaver" "Icon=fingerpalaver" "Terminal=false"; do
  check "desktop entry has $line" grep -qx "$line" "$desktop"
done
check "desktop entry has a comment on the manual alphabet" \
  grep -qi '^Comment=.*manual alphabet' "$desktop"
if command -v desktop-file-validate >/dev/null 2>&1; then
  check "desktop entry validates" desktop-file-validate "$desktop"
fi

# The width and height of a PNG, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/fingerpalaver.png
  check "icon ${size}x$size is there" test -f "$icon"
  [ -f "$icon" ] && check "icon ${size}x$size has that size" test "$(png_size "$icon")" = "${size}x$size"
done

# ---- The first start --------------------------------------------------------------

# The stand-in: notes its folder and arguments, then saves "settings".
standin=$tmp/standin
cat >"$standin" <<'END'
#!/bin/sh
pwd >"$FP_TEST_LOG"
for a in "$@"; do printf '[%s]\n' "$a" >>"$FP_TEST_LOG"; done
[ -e palvrd.ini ] || echo "settings of the first run" >palvrd.ini
END
chmod +x "$standin"

home=$tmp/home
mkdir -p "$home"
log=$tmp/run.log
start() {  # start ARGS...: runs the launcher as the user would
  env -u XDG_DATA_HOME HOME="$home" FINGERPALAVER_EXEC="$standin" FP_TEST_LOG="$log" \
    "$launcher" "$@"
}
work=$home/.local/share/fingerpalaver

check "first start succeeds" start --first "two words"
check "the user's folder is made" test -d "$work"
check "the program runs in the user's folder" test "$(head -n 1 "$log" 2>/dev/null)" = "$work"
check "arguments reach the program" \
  test "$(tail -n +2 "$log" 2>/dev/null | tr '\n' ' ')" = "[--first] [two words] "
for f in "$share"/*; do
  check "${f##*/} copied in" cmp -s "$f" "$work/${f##*/}"
  # The copy carries the installed file's time, so a later installation's
  # file is newer than it even when the copy was made after that file.
  check "${f##*/} keeps the installed time (not older)" test ! "$f" -nt "$work/${f##*/}"
  check "${f##*/} keeps the installed time (not newer)" test ! "$f" -ot "$work/${f##*/}"
done
check "settings written in the user's folder" test -f "$work/palvrd.ini"
check "nothing written into the installation" test ! -e "$share/palvrd.ini"

# ---- The user changes things; a newer installation arrives ---------------------

echo "settings the user changed" >"$work/palvrd.ini"
echo "my own text" >"$work/PALVRD.TXT"
rm -f "$work/font14.pcx"
# A newer installed data file and a newer installed text.
echo "new help" >>"$share/palvrd.doc"
touch -d '+1 hour' "$share/palvrd.doc"
echo "new text" >>"$share/PALVRD.TXT"
touch -d '+1 hour' "$share/PALVRD.TXT"
# Even an installation that carries settings of its own never replaces the
# user's.
echo "settings of the installation" >"$share/palvrd.ini"
touch -d '+1 hour' "$share/palvrd.ini"
# A user's copy newer than the installed file is no older one: it stays.
echo "user's order form" >"$work/order.frm"
touch -d '+2 hours' "$work/order.frm"

check "second start succeeds" start
check "changed palvrd.ini survives" grep -qx "settings the user changed" "$work/palvrd.ini"
check "the user's text survives a newer installed one" grep -qx "my own text" "$work/PALVRD.TXT"
check "newer installed palvrd.doc replaces the old copy" cmp -s "$share/palvrd.doc" "$work/palvrd.doc"
check "a missing data file is copied again" cmp -s "$share/font14.pcx" "$work/font14.pcx"
check "a user's copy newer than the installed one stays" grep -qx "user's order form" "$work/order.frm"
check "no temporary files left" test -z "$(find "$work" -name '.*.new.*')"
rm -f "$share/palvrd.ini"

# ---- Where the folder is, and how the launcher is reached ----------------------

xdg=$tmp/xdg
env HOME="$home" XDG_DATA_HOME="$xdg" FINGERPALAVER_EXEC="$standin" FP_TEST_LOG="$log" "$launcher"
check "XDG_DATA_HOME names the folder" test "$(head -n 1 "$log")" = "$xdg/fingerpalaver"
(cd "$tmp" && env HOME="$home" XDG_DATA_HOME=relative FINGERPALAVER_EXEC="$standin" \
  FP_TEST_LOG="$log" "$launcher")
check "a relative XDG_DATA_HOME is ignored" test "$(head -n 1 "$log")" = "$work"
check "nothing made for a relative XDG_DATA_HOME" test ! -e "$tmp/relative"

mkdir -p "$tmp/elsewhere"
ln -s "$launcher" "$tmp/elsewhere/fp"
rm -rf "$xdg"
env HOME="$home" XDG_DATA_HOME="$xdg" FINGERPALAVER_EXEC="$standin" FP_TEST_LOG="$log" \
  "$tmp/elsewhere/fp"
check "through a symbolic link the files are found" cmp -s "$share/hands.dct" "$xdg/fingerpalaver/hands.dct"
(cd "$prefix/bin" && env HOME="$home" FINGERPALAVER_EXEC="$standin" FP_TEST_LOG="$log" sh fingerpalaver)
check "started by a relative name it finds its files" test "$(head -n 1 "$log")" = "$work"

# ---- Failures: a message and no start ---------------------------------------------

rm -f "$log"
touch "$tmp/blocker"
out=$(env HOME="$home" XDG_DATA_HOME="$tmp/blocker" FINGERPALAVER_EXEC="$standin" \
  FP_TEST_LOG="$log" "$launcher" 2>&1)
check "a folder that cannot be made fails" test $? -ne 0
check "... saying which folder" test "$out" = "fingerpalaver: cannot make or write the folder $tmp/blocker/fingerpalaver"
check "... without starting the program" test ! -e "$log"

out=$(env -u XDG_DATA_HOME -u HOME FINGERPALAVER_EXEC="$standin" FP_TEST_LOG="$log" "$launcher" 2>&1)
check "no HOME fails" test $? -ne 0
check "... saying so" test "$out" = "fingerpalaver: HOME is not set, so there is no folder to run in"

mv "$share" "$share.away"
out=$(start 2>&1)
check "missing delivered files fail" test $? -ne 0
check "... naming the folder" test "$out" = "fingerpalaver: the delivered files are missing: no folder $prefix/bin/../share/fingerpalaver"
mv "$share.away" "$share"

mv "$deliver" "$tmp/deliver.away"
rm -f "$log"
out=$(start 2>&1)
check "a missing copying helper fails" test $? -ne 0
case $out in
  "fingerpalaver: the program is missing: no file $prefix/bin/../"*/fingerpalaver-deliver) ;;
  *) fail "... naming it: $out" ;;
esac
check "... without starting the program" test ! -e "$log"
mv "$tmp/deliver.away" "$deliver"

mv "$prefix/libexec/fingerpalaver/fingerpalaver" "$tmp/program.away"
out=$(env HOME="$home" "$launcher" 2>&1)
check "a missing program fails" test $? -ne 0
check "... naming it" test "$out" = "fingerpalaver: the program is missing: no file $prefix/bin/../libexec/fingerpalaver/fingerpalaver"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "launcher: all checks passed"
