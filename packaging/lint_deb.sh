#!/bin/sh
# lint_deb.sh <package.deb>: checks the Debian package of Fingerpalaver with
# dpkg-deb: its control file, the paths and owners of its files, and that the
# unpacked launcher prepares a user's folder from the files it carries; then
# with lintian, which must report no error or warning (skipped where lintian
# is missing, unless FP_LINTIAN=required).
# Prints one line for each fault; exit status 1 when there is one.
set -u
deb=${1:?package file}

failures=0
fail() {
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}

if ! control=$(dpkg-deb -f "$deb" 2>&1); then
  printf '%s\n' "$control"
  echo "FAIL: dpkg-deb cannot read $deb"
  exit 1
fi
field() {
  dpkg-deb -f "$deb" "$1"
}

[ "$(field Package)" = fingerpalaver ] || fail "Package is '$(field Package)', not fingerpalaver"
[ "$(field Maintainer)" = "The Fingerpalaver authors <maintainers@fingerpalaver.invalid>" ] ||
  fail "Maintainer is '$(field Maintainer)'"
[ -n "$(field Version)" ] || fail "no Version"
[ -n "$(field Architecture)" ] || fail "no Architecture"
case $(field Description) in
  *"manual alphabet"*) ;;
  *) fail "the Description does not say what the program is" ;;
esac
depends=$(field Depends)
has_depends() {
  # A package name alone, or followed by a version or the next entry.
  printf '%s\n' "$depends" | tr ',' '\n' | grep -Eq "^ *$1( |\(|$)"
}
for p in libsdl2-2.0-0 libcups2; do
  has_depends "$p" || fail "Depends lacks $p (Depends: $depends)"
done

listing=$(dpkg-deb -c "$deb") || exit 1
# The path of each entry (the sixth column; symbolic links add " -> target").
paths=$(printf '%s\n' "$listing" | awk '{ print $6 }')
for path in ./usr/bin/fingerpalaver ./usr/libexec/fingerpalaver/fingerpalaver \
  ./usr/share/applications/fingerpalaver.desktop \
  ./usr/share/man/man1/fingerpalaver.1.gz \
  ./usr/share/doc/fingerpalaver/copyright ./usr/share/doc/fingerpalaver/changelog.Debian.gz \
  ./usr/share/fingerpalaver/hands.dct ./usr/share/fingerpalaver/font14.pcx \
  ./usr/share/fingerpalaver/PALVRD.TXT \
  ./usr/share/icons/hicolor/16x16/apps/fingerpalaver.png \
  ./usr/share/icons/hicolor/32x32/apps/fingerpalaver.png \
  ./usr/share/icons/hicolor/48x48/apps/fingerpalaver.png \
  ./usr/share/icons/hicolor/64x64/apps/fingerpalaver.png \
  ./usr/share/icons/hicolor/128x128/apps/fingerpalaver.png \
  ./usr/share/icons/hicolor/256x256/apps/fingerpalaver.png; do
  printf '%s\n' "$paths" | grep -qx "$path" || fail "the package lacks $path"
done
printf '%s\n' "$paths" | grep -v -e '^\./$' -e '^\./usr/' | while read -r p; do
  echo "FAIL: $p lies outside /usr"
done | grep . && failures=$((failures + 1))
printf '%s\n' "$paths" | grep -q 'palvrd\.ini$' && fail "the package carries a palvrd.ini"
printf '%s\n' "$listing" | awk '$2 != "root/root"' | grep . && fail "entries above not owned by root"
for exe in ./usr/bin/fingerpalaver ./usr/libexec/fingerpalaver/fingerpalaver; do
  printf '%s\n' "$listing" | awk -v p="$exe" '$6 == p { print $1 }' | grep -qx -- '-rwxr-xr-x' ||
    fail "$exe is not mode 755"
done
printf '%s\n' "$listing" | awk '$1 ~ /^-/ && $6 !~ /^\.\/usr\/(bin|libexec\/fingerpalaver)\// { print $1, $6 }' |
  grep -v '^-rw-r--r-- ' | grep . && fail "data files above are not mode 644"

# Unpacked anywhere, the launcher finds what it carries and prepares the
# user's folder (a stand-in runs in place of the program).
tmp=$(mktemp -d "${TMPDIR:-/tmp}/fp-deb-XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
if dpkg-deb -x "$deb" "$tmp/root"; then
  mkdir -p "$tmp/home"
  if env -u XDG_DATA_HOME HOME="$tmp/home" FINGERPALAVER_EXEC=true "$tmp/root/usr/bin/fingerpalaver"; then
    for f in "$tmp"/root/usr/share/fingerpalaver/*; do
      cmp -s "$f" "$tmp/home/.local/share/fingerpalaver/${f##*/}" ||
        fail "the unpacked launcher did not copy ${f##*/}"
    done
  else
    fail "the unpacked launcher fails"
  fi
  # The program draws only through SDL: it links no libpng (the headless
  # host of the tests and tools does).
  if command -v readelf >/dev/null 2>&1 &&
    readelf -d "$tmp/root/usr/libexec/fingerpalaver/fingerpalaver" | grep -q 'NEEDED.*libpng'; then
    fail "the program links libpng"
  fi
  # The package's version is that of the newest entry of its changelog.
  version=$(gzip -dc "$tmp/root/usr/share/doc/fingerpalaver/changelog.Debian.gz" 2>/dev/null |
    sed -n '1s/^fingerpalaver (\([^)]*\)).*/\1/p')
  [ "$version" = "$(field Version)" ] ||
    fail "the changelog's newest entry is '$version', the package $(field Version)"
  if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$tmp/root/usr/share/applications/fingerpalaver.desktop" ||
      fail "the desktop entry does not validate"
  fi
else
  fail "dpkg-deb cannot unpack $deb"
fi

# lintian: any error (E:) or warning (W:) is a fault; the rest is shown.
if command -v lintian >/dev/null 2>&1; then
  report=$(lintian --display-info --tag-display-limit 0 "$deb" 2>&1)
  status=$?
  [ -n "$report" ] && printf '%s\n' "$report" | grep -v '^running with root privileges'
  if printf '%s\n' "$report" | grep -q '^[EW]: '; then
    fail "lintian reports the errors or warnings above"
  elif [ $status -ne 0 ]; then
    fail "lintian failed (status $status)"
  fi
elif [ "${FP_LINTIAN:-}" = required ]; then
  fail "lintian is not installed (scripts/bootstrap.sh package installs it)"
else
  echo "lintian is not installed: the package is not linted (scripts/bootstrap.sh package)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$deb: $failures fault(s)"
  exit 1
fi
echo "$deb: control file and contents look right"
