#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# validate_entries.sh PREFIX VERSION APP_ID: the installed desktop entry, AppStream metainfo and
# MIME type pass their validators and agree with each other and with the installed files.
set -euo pipefail
prefix=$1 version=$2 app_id=$3
failed=0
fail() { echo "FAIL: $*"; failed=1; }
share="$prefix/share"
desktop="$share/applications/vorn.desktop"
metainfo="$share/metainfo/$app_id.metainfo.xml"

# Warnings count as failures: the validators print nothing for a clean file.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
[ -z "$report" ] || fail "desktop-file-validate: $report"
if ! report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); then
    fail "appstreamcli validate: $report"
fi
if grep -E '^[EW]:' <<<"$report"; then fail "appstreamcli reported warnings"; fi

key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = "vorn %f" ] || fail "Exec is '$(key Exec)'"
[ -n "$(key Keywords)" ] || fail "no Keywords"
icon=$(key Icon)
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no installed icon '$icon'"
grep -q "application/x-vorn-program;" <<<"$(key MimeType)" || fail "MimeType lacks application/x-vorn-program"

# The metainfo names this version, the installed desktop entry and the icon.
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "$metainfo" \
    || fail "no dated release $version in the metainfo"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$share/applications/$launchable" ] || fail "the metainfo launches '$launchable', which is not installed"
grep -q "<icon type=\"stock\">$icon</icon>" "$metainfo" || fail "the metainfo names another icon"

# The MIME package, compiled as the desktop does, maps *.kcp to the type the entry opens.
mime=$(mktemp -d)
trap 'rm -rf "$mime"' EXIT
cp -r "$share/mime/packages" "$mime/"
if update-mime-database "$mime" >/dev/null 2>&1; then
    [ -f "$mime/application/x-vorn-program.xml" ] || fail "update-mime-database made no application/x-vorn-program"
    grep -q ':application/x-vorn-program:\*\.kcp' "$mime/globs2" || fail "*.kcp is not application/x-vorn-program"
else
    fail "update-mime-database refused the MIME package"
fi

exit $failed
