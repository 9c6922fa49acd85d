#!/usr/bin/env bash
# Builds the Debian package and checks it as a user would meet it: lintian finds no error, the menu entry
# and the AppStream metainfo validate, and the programs unpacked from it (dpkg -x) run the example project
# in a fresh user's home, where the program folder is created and the example copied at the first start.
#   scripts/check-package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(scripts/package.sh | tail -1)
echo "Package: $deb"
dpkg-deb --field "$deb" Package Version Depends Recommends

# lintian: errors fail; warnings and notes are printed. It warns when run as root, which CI is.
lintian_out=$(lintian --display-info "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$lintian_out" ] || echo "$lintian_out"
if grep -q '^E:' <<<"$lintian_out"; then
  echo "lintian found errors in $deb" >&2
  exit 1
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/tavrelo-package-XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
share=$root/usr/share

desktop-file-validate "$share/applications/tavrelo.desktop"
# The component ID is "tavrelo", named like the package and the desktop file, not a reversed domain
# name, which the project does not have: that warning is expected, every other one fails.
appstream_out=$(appstreamcli validate --no-net "$share/metainfo/tavrelo.metainfo.xml" 2>&1 || true)
echo "$appstream_out"
if grep -E '^(E|W):' <<<"$appstream_out" | grep -qv 'cid-desktopapp-is-not-rdns'; then
  echo "appstreamcli found problems in the metainfo" >&2
  exit 1
fi
echo "appstreamcli: no error, and no warning but the expected one on the component ID"
for page in tavrelo tavrelo-cli; do
  [ -s "$share/man/man1/$page.1.gz" ] || { echo "no English manual page for $page" >&2; exit 1; }
  [ -s "$share/man/ru/man1/$page.1.gz" ] || { echo "no Russian manual page for $page" >&2; exit 1; }
done

# The unpacked programs, as a user without a program folder runs them.
user=$root/user
mkdir -p "$user"
run() { env -u TAVRELO_HOME -u XDG_DATA_HOME HOME="$user" "$@"; }
run "$root/usr/bin/tavrelo-cli" --version
QT_QPA_PLATFORM=offscreen run "$root/usr/bin/tavrelo" --version
run "$root/usr/bin/tavrelo-cli" generate --seed 1
home=$user/.local/share/tavrelo
cmp "$share/tavrelo/demo/tags.tag" "$home/demo/tags.tag"
articles=$(find "$home/articles" -name '*.txt' | wc -l)
[ "$articles" -gt 0 ] || { echo "the unpacked tavrelo-cli wrote no articles" >&2; exit 1; }
echo "The unpacked tavrelo-cli wrote $articles articles into $home/articles"
