#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The program itself asked for a report from the command line, with no
# display at all: status 0 and the file written; status 1 with the error
# box's text on standard error and nothing else (a section that fails still
# gets its report); status 2 and the usage when the report lacks its data file.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

data="$work/проект.veltrano"
cat >"$data" <<'JSON'
{"format": "Veltrano data", "version": 1, "decimalSeparator": ",",
 "Form2": {"Edit1": "10", "Edit2": "20", "Edit3": "0", "Edit4": "0", "Edit5": "0",
           "Edit6": "0", "Edit7": "0", "Edit8": "0", "Edit9": "0"},
 "Form3": {"Edit1": "", "Edit2": "", "Edit3": "", "Edit4": "", "Edit5": "", "Edit6": "",
           "Edit7": "", "Edit8": "", "Edit9": "", "Edit10": "1692,3076923076926",
           "Edit11": "0", "Edit12": "0", "Edit13": "0", "Edit14": "0", "Edit15": "0",
           "Edit16": "0", "Edit17": "0", "Edit18": "0"},
 "Form4": {"Edit1": "3,4"}}
JSON

run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$work/out" 2>"$work/err"; }

for format in odt pdf html; do
    run --report "$work/отчёт.$format" "$data"
    status=$?
    [ "$status" = 0 ] || fail "$format: status $status: $(cat "$work/err")"
    [ -s "$work/отчёт.$format" ] || fail "$format: no report written"
    [ -s "$work/err" ] && fail "$format: standard error not empty: $(cat "$work/err")"
done
pdftotext -raw -enc UTF-8 "$work/отчёт.pdf" - | grep -q "Итого: 30 1 30" ||
    fail "the PDF lacks Section 1's computed total row"

run --report "$work/r.pdf" "$work/нет.veltrano"
[ $? = 1 ] || fail "missing data file: status not 1"
expected="Не удалось открыть файл данных «$work/нет.veltrano»: файла нет."
[ "$(cat "$work/err")" = "$expected" ] || fail "missing data file: standard error: $(cat "$work/err")"
[ -e "$work/r.pdf" ] && fail "missing data file: a report was written"

sed 's/"Edit12": "0"/"Edit12": "abc"/' "$data" >"$work/abc.veltrano"
run --report "$work/r.pdf" "$work/abc.veltrano"
[ $? = 1 ] || fail "bad field: status not 1"
expected="Раздел «2. Расчет основной ЗП»: 'abc' is not a valid floating point value."
[ "$(cat "$work/err")" = "$expected" ] || fail "bad field: standard error: $(cat "$work/err")"
# The report is written all the same and says where the calculation stopped.
pdftotext -raw -enc UTF-8 "$work/r.pdf" - | tr '\n' ' ' | grep -q "Расчет остановлен ошибкой" ||
    fail "bad field: the report does not say the calculation stopped"

# With no face to draw its text a PDF would be blank pages: it is refused.
cat >"$work/no-fonts.conf" <<XML
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/font-cache</cachedir></fontconfig>
XML
FONTCONFIG_FILE="$work/no-fonts.conf" run --report "$work/blank.pdf" "$data"
[ $? = 1 ] || fail "no fonts: status not 1"
expected="Не удалось составить отчёт: в системе не найден ни один шрифт (нужен Liberation Serif, DejaVu Serif или FreeSerif)"
[ "$(cat "$work/err")" = "$expected" ] || fail "no fonts: standard error: $(cat "$work/err")"
[ -e "$work/blank.pdf" ] && fail "no fonts: a PDF was written"

for arguments in "--report" "--report $work/r.pdf" "--report $work/r.pdf a.veltrano b.veltrano"; do
    # shellcheck disable=SC2086
    run $arguments
    [ $? = 2 ] || fail "'$arguments': status not 2"
    grep -q "Veltrano --report" "$work/err" || fail "'$arguments': no usage"
done

[ "$failures" = 0 ] && echo "all passed"
[ "$failures" = 0 ]
