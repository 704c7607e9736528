#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The HTML report, written by the program from a data file whose fields hold
# what a user may type (line breaks, tabs, a NUL, a direction override),
# passes html-validate's recommended rules with no error. Exit 77 (skipped)
# when the validator is not installed: scripts/install-deps.sh installs it
# with npm where npm is.
set -u
program=$1
validator=$(command -v html-validate) || { echo "html-validate is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/data.veltrano" <<'JSON'
{"format": "Veltrano data", "version": 1, "decimalSeparator": ",",
 "Form2": {"Edit1": "10", "Edit2": "20", "Edit3": "15", "Edit4": "7", "Edit5": "30",
           "Edit6": "12", "Edit7": "9", "Edit8": "5", "Edit9": "4"},
 "Form3": {"Edit1": "ведущий\nинженер", "Edit2": "ведущий\tинженер", "Edit3": "\u202Eстарший",
           "Edit4": "a\u0000b", "Edit5": "<b>&amp;</b>", "Edit6": "младший",
           "Edit7": "ведущий", "Edit8": "старший", "Edit9": "младший", "Edit10": "45000",
           "Edit11": "45000", "Edit12": "38000", "Edit13": "38000", "Edit14": "30000",
           "Edit15": "30000", "Edit16": "45000", "Edit17": "38000", "Edit18": "30000"},
 "Form4": {"Edit1": "3,4"}}
JSON
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --report "$work/report.html" \
  "$work/data.veltrano" || { echo "FAIL: the report was not written"; exit 1; }
printf '{"extends": ["html-validate:recommended"]}\n' >"$work/rules.json"
"$validator" --config "$work/rules.json" "$work/report.html" || { echo "FAIL: validator errors"; exit 1; }
echo "all passed"
