#!/usr/bin/env bash
# Checks a built linear-lesson .deb: what it installs, what it depends on,
# and that its desktop entry and metainfo pass their validators as shipped.
# Usage: packaging/check-deb.sh path/to/linear-lesson_<version>_<arch>.deb
set -euo pipefail

deb=${1:?usage: $0 package.deb}
app_id=org.linear_lesson.linear_lesson
failures=0

fail() {
    echo "package-check: FAIL: $*" >&2
    failures=$((failures + 1))
}

[ -f "$deb" ] || { echo "package-check: FAIL: no package at $deb" >&2; exit 1; }
echo "package-check: $deb"

# Control fields.
package=$(dpkg-deb -f "$deb" Package)
depends=$(dpkg-deb -f "$deb" Depends)
[ "$package" = linear-lesson ] || fail "Package is '$package', not linear-lesson"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "Section is not education"
echo "Depends: $depends"

# Split Depends into its comma-separated clauses, versions dropped, so an
# alternative only counts when it stands as written.
clauses=$(printf '%s\n' "$depends" | tr ',' '\n' | sed -E 's/\([^)]*\)//g; s/[[:space:]]+/ /g; s/^ //; s/ $//')
need_clause() {
    printf '%s\n' "$clauses" | grep -qxF -- "$1" || fail "Depends has no '$1'"
}
need_clause qt6-qpa-plugins
need_clause "fonts-monapo | fonts-ipafont-gothic | fonts-noto-cjk"

# Contents.
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
need_file() {
    printf '%s\n' "$contents" | grep -qxF -- "./$1" || fail "package does not install /$1"
}
need_file usr/bin/linear-lesson
need_file "usr/share/applications/$app_id.desktop"
need_file "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
need_file "usr/share/metainfo/$app_id.metainfo.xml"
need_file usr/share/doc/linear-lesson/copyright
need_file usr/share/doc/linear-lesson/changelog.gz
need_file usr/share/man/man1/linear-lesson.1.gz
# The guide, and every picture it shows, by the path it names.
need_file "usr/share/doc/linear-lesson/使い方.md"
for picture in $(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/linear-lesson/使い方.md" 2>/dev/null \
                 | grep -o '!\[[^]]*\]([^)]*)' | sed -E 's/.*\(([^)]*)\)$/\1/'); do
    need_file "usr/share/doc/linear-lesson/$picture"
done

# The shipped files themselves.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

exe="$root/usr/bin/linear-lesson"
if [ -f "$exe" ]; then
    file -b "$exe" | grep -q '^ELF .* executable' || fail "usr/bin/linear-lesson is not an ELF executable: $(file -b "$exe")"
    [ -x "$exe" ] || fail "usr/bin/linear-lesson is not executable"
    # Every Qt library the program links must be a dependency, by Debian's
    # naming: libQt6Widgets.so.6 comes in libqt6widgets6.
    qt_libs=$(objdump -p "$exe" | awk '$1 == "NEEDED" && $2 ~ /^libQt6/ {print $2}')
    printf '%s\n' "$qt_libs" | grep -qx 'libQt6Widgets.so.6' || fail "linear-lesson does not link Qt Widgets"
    for soname in $qt_libs; do
        need_clause "$(printf '%s' "${soname%.so.6}" | tr '[:upper:]' '[:lower:]')6"
    done
fi

desktop="$root/usr/share/applications/$app_id.desktop"
if [ -f "$desktop" ]; then
    # Hints included: the entry must pass without a word from the validator.
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
    [ -z "$out" ] || { printf '%s\n' "$out" >&2; fail "desktop-file-validate reported problems"; }
    grep -qx 'Exec=linear-lesson' "$desktop" || fail "desktop entry does not run linear-lesson"
    grep -qx "Icon=$app_id" "$desktop" || fail "desktop entry's Icon is not $app_id"
    grep -qx 'Categories=Education;Math;' "$desktop" || fail "desktop entry's Categories changed"
fi

metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate failed"
    grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
        || fail "metainfo does not launch $app_id.desktop"
fi

icon="$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
if [ -f "$icon" ]; then
    file -b "$icon" | grep -q 'SVG' || fail "icon is not an SVG: $(file -b "$icon")"
fi

changelog="$root/usr/share/doc/linear-lesson/changelog.gz"
if [ -f "$changelog" ]; then
    version=$(dpkg-deb -f "$deb" Version)
    zcat "$changelog" | head -1 | grep -qF "linear-lesson ($version) " \
        || fail "the changelog's latest entry is not version $version"
fi

# Debian's own checks of a package: not one error or warning.
lintian --fail-on error,warning "$deb" || fail "lintian reported errors or warnings"

if [ "$failures" -ne 0 ]; then
    echo "package-check: $failures check(s) failed for $deb" >&2
    exit 1
fi
echo "package-check: all checks passed for $deb"
