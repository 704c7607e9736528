#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the desktop entry and the AppStream metainfo as a distribution
# would, and checks what software centres and menus read from them:
#   packaging/check-metadata.sh DESKTOP METAINFO VERSION
# desktop-file-validate must report no error and no warning (hints are shown),
# appstream-util validate-relax must pass, and appstreamcli validate
# --pedantic must pass with no note but the two accepted below. A validator
# that is not installed makes the check a skip (status 77), not a pass.
set -uo pipefail
# Characters, not bytes, in the lengths and the Cyrillic checks below.
export LC_ALL=C.UTF-8
desktop=$1 metainfo=$2 version=$3
fail=0
missing=()
failed() { echo "FAILED: $*"; fail=1; }
ok() { echo "ok: $*"; }

# The notes appstreamcli 0.16 (Debian 12) gives that are kept on purpose:
# - cid-contains-uppercase-letter: the application's ID is also the desktop
#   entry's and the icons' file name and the name the windows give the
#   desktop; renaming it would move every installed file.
# - unknown-tag developer: the developer element of AppStream 1.0, beside
#   developer_name for the software centres of Debian 12.
accepted_notes='cid-contains-uppercase-letter|unknown-tag developer'

if command -v desktop-file-validate >/dev/null; then
  report=$(desktop-file-validate "$desktop" 2>&1)
  status=$?
  [[ -n $report ]] && printf '%s\n' "$report"
  if ((status)) || grep -q 'error:\|warning:' <<<"$report"; then
    failed "desktop-file-validate"
  else
    ok "desktop-file-validate"
  fi
else
  missing+=("desktop-file-validate (desktop-file-utils)")
fi

if command -v appstreamcli >/dev/null; then
  report=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1)
  status=$?
  printf '%s\n' "$report"
  notes=$(grep -E '^[EWIP]: ' <<<"$report" | grep -Ev "$accepted_notes")
  if ((status)) || [[ -n $notes ]]; then
    failed "appstreamcli validate --pedantic"
  else
    ok "appstreamcli validate --pedantic"
  fi
else
  missing+=("appstreamcli (appstream)")
fi

if command -v appstream-util >/dev/null; then
  if appstream-util validate-relax --nonet "$metainfo"; then ok "appstream-util validate-relax"
  else failed "appstream-util validate-relax"; fi
else
  missing+=("appstream-util (appstream-util)")
fi

# What menus and software centres show.
while IFS= read -r summary; do
  length=$(printf '%s' "$summary" | wc -m)
  if ((length > 35)); then failed "the summary '$summary' has $length characters (at most 35)"
  else ok "the summary '$summary' has $length characters"; fi
done < <(sed -n 's:.*<summary[^>]*>\(.*\)</summary>.*:\1:p' "$metainfo")
grep -q "<release version=\"$version\"" "$metainfo" && ok "the metainfo has a release $version" \
  || failed "the metainfo has no release $version"
grep -q '<lang percentage="100">ru</lang>' "$metainfo" && ok "the interface's language is ru" \
  || failed "the metainfo does not give the interface's language"
# Calculator is an additional category: menus file it under its main one, Utility.
for category in Utility Calculator; do
  grep -q "^Categories=\(.*;\)\?$category;" "$desktop" && ok "the entry is in $category" \
    || failed "the entry's categories lack $category"
done
for key in 'Name\[ru\]' 'Comment\[ru\]' 'Keywords' 'Keywords\[ru\]'; do
  grep -q "^$key=" "$desktop" || failed "the entry has no ${key//\\/}"
done
# English keywords in Keywords, Russian ones in Keywords[ru].
if grep '^Keywords=' "$desktop" | grep -qP '\p{Cyrillic}'; then
  failed "Keywords= holds Russian words (they belong in Keywords[ru]=)"
fi
if ! grep '^Keywords\[ru\]=' "$desktop" | grep -qP '\p{Cyrillic}'; then
  failed "Keywords[ru]= holds no Russian word"
fi

if ((fail)); then exit 1; fi
if ((${#missing[@]})); then
  echo "SKIPPED: not installed: ${missing[*]}"
  exit 77
fi
echo "the desktop entry and the metainfo are valid"
