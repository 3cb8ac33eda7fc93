#!/bin/sh
# Makes the debug-symbols package beside a package built by CPack, as Debian's debhelper does:
# the symbols of each program (still in the build folder; the package holds stripped copies)
# under /usr/lib/debug/.build-id/, found by the build id both copies share.
# Usage: scripts/make-dbgsym.sh BUILD_DIR PACKAGE.deb   (writes NAME-dbgsym_VERSION_ARCH.deb)
set -eu

build=$1
deb=$2
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
maintainer=$(dpkg-deb -f "$deb" Maintainer)
out="$(dirname "$deb")/${package}-dbgsym_${version}_${arch}.deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
ids=""
for program in grubix grubix-engine; do
    [ -f "$build/$program" ] || continue
    id=$(readelf -n "$build/$program" | sed -n 's/^ *Build ID: *\([0-9a-f]*\)$/\1/p')
    [ -n "$id" ] || { echo "make-dbgsym: $program has no build id" >&2; exit 1; }
    dir="$root/usr/lib/debug/.build-id/$(echo "$id" | cut -c1-2)"
    mkdir -p "$dir"
    objcopy --only-keep-debug --compress-debug-sections "$build/$program" \
        "$dir/$(echo "$id" | cut -c3-).debug"
    chmod 644 "$dir/$(echo "$id" | cut -c3-).debug"
    ids="$ids $id"
done
mkdir -p "$root/usr/share/doc"
ln -s "$package" "$root/usr/share/doc/${package}-dbgsym"

mkdir -p "$root/DEBIAN"
(cd "$root" && find usr -type f -exec md5sum {} + | sort -k2) > "$root/DEBIAN/md5sums"
cat > "$root/DEBIAN/control" <<CONTROL
Package: ${package}-dbgsym
Source: ${package}
Version: ${version}
Architecture: ${arch}
Maintainer: ${maintainer}
Installed-Size: $(du -sk "$root/usr" | cut -f1)
Depends: ${package} (= ${version})
Section: debug
Priority: optional
Description: debug symbols for ${package}
Auto-Built-Package: debug-symbols
Build-Ids:${ids}
CONTROL
find "$root" -type d -exec chmod 755 {} +
dpkg-deb --root-owner-group -Zxz --build "$root" "$out" >/dev/null
echo "$out"
