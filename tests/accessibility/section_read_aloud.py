# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads Veltrano the way a screen reader does, over AT-SPI.

Opens the base-salary section from the chooser, checks that every entry field
tells what it holds (its work and its column), presses "Расчитать" once with
empty fields (the error box must come up as an alert) and once with salaries
typed in, and reads the captions and descriptions of the result labels.
Run it under with-atspi.sh: python3 section_read_aloud.py PATH/TO/Veltrano
"""
import sys

import pyatspi

from atspi_support import application, check, click, descendants, finish, running, text_of, wait_for

CHOOSER = "Расчет экономической части"
SECTION = "Расчет основной ЗП"
WORKS = [
    "Исследование предметной области и объекта информации",
    "Постановка задачи, определение требований",
    "Проектирование информационного обеспечения",
    "Разработка математической модели",
    "Создание БД",
    "Создание ПО",
    "Тестирование и отладка программы",
    "Графическая часть",
    "Пояснительная записка",
]
SALARY_COLUMN = "Месячный оклад, руб"
# Monthly salaries of rows 1..9 and the daily rates shown for them (salary / 22,
# shown rounded, ties to even); the labour intensity of Section 1 is still 0.
SALARIES = ["1100", "1000", "55", "77", "0", "0", "0", "0", "0"]
DAILY_RATES = ["50", "45", "2", "4", "0", "0", "0", "0", "0"]


def role(acc):
    return acc.getRole()


def has(acc, state):
    return acc.getState().contains(state)


def window(app, caption, roles=(pyatspi.ROLE_FRAME, pyatspi.ROLE_FILLER, pyatspi.ROLE_WINDOW,
                                 pyatspi.ROLE_DIALOG)):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == caption and role(w) in roles and has(w, pyatspi.STATE_SHOWING):
            return w
    return None


def alert(app):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and role(w) == pyatspi.ROLE_ALERT and has(w, pyatspi.STATE_SHOWING):
            return w
    return None


def entry_fields(win):
    return [a for a in descendants(win)
            if role(a) == pyatspi.ROLE_TEXT and has(a, pyatspi.STATE_EDITABLE)
            and has(a, pyatspi.STATE_SHOWING)]


def button(win, caption):
    for a in descendants(win):
        if role(a) == pyatspi.ROLE_PUSH_BUTTON and a.name == caption:
            return a
    return None


def press(acc):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))


def labels_by_description(win):
    return {a.description: a for a in descendants(win)
            if role(a) == pyatspi.ROLE_LABEL and a.description}


def open_section(app):
    chooser = wait_for(lambda: window(app, CHOOSER), "the chooser window")
    combo = wait_for(lambda: next(a for a in descendants(chooser)
                                  if role(a) == pyatspi.ROLE_COMBO_BOX), "the section list")
    field = next(a for a in descendants(combo) if role(a) == pyatspi.ROLE_TEXT)
    click(field)
    wait_for(lambda: has(field, pyatspi.STATE_FOCUSED), "the focus in the section list")
    # Typing the digit completes the entry, as a user picks a section.
    pyatspi.Registry.generateKeyboardEvent(0, "2", pyatspi.KEY_STRING)
    wait_for(lambda: text_of(field) == "2. Расчет основной ЗП", "the completed entry")
    press(button(chooser, "Открыть"))
    return wait_for(lambda: window(app, SECTION), "the base-salary window")


def check_field_names(section):
    fields = entry_fields(section)
    names = [f.name for f in fields]
    check(len(fields) == 18, f"the section has 18 entry fields (found {len(fields)})")
    check(all(names), "every entry field has an accessible name")
    check(len(set(names)) == len(names), "no two entry fields share a name")
    for work in WORKS:
        name = f"{work}, {SALARY_COLUMN}"
        check(name in names, f"a field is named {name!r}")
        matching = [n for n in names if n.startswith(work + ",")]
        check(len(matching) == 2, f"both fields of the row {work!r} name the work")
    print("fields as a screen reader announces them:")
    for n in names:
        print("      " + n)
    return {f.name: f for f in fields}


def check_error_alert(app, section):
    press(button(section, "Расчитать"))
    box = wait_for(lambda: alert(app), "the error box announced as an alert")
    texts = [a.name for a in descendants(box) if role(a) == pyatspi.ROLE_LABEL]
    expected = "'' is not a valid floating point value."
    check(expected in texts, f"the alert reads {expected!r} (it reads {texts!r})")
    press(wait_for(lambda: button(box, "OK") or next(
        (a for a in descendants(box) if role(a) == pyatspi.ROLE_PUSH_BUTTON), None), "OK"))
    wait_for(lambda: alert(app) is None, "the error box to close")
    check(window(app, SECTION) is not None, "the section window stays open after the error")


def check_results(section, fields):
    for work, salary in zip(WORKS, SALARIES):
        fields[f"{work}, {SALARY_COLUMN}"].queryEditableText().setTextContents(salary)
    press(button(section, "Расчитать"))
    rate_column = "Дневная ставка, руб/день"
    first = f"{rate_column}: {WORKS[0]}"
    labels = wait_for(lambda: (lambda ls: ls if first in ls and ls[first].name != "-------" else None)(
        labels_by_description(section)), "the results of the calculation")
    check(len(labels) >= 51, f"every result label has a description (found {len(labels)})")
    for work, rate in zip(WORKS, DAILY_RATES):
        d = f"{rate_column}: {work}"
        shown = labels[d].name if d in labels else None
        check(shown == rate, f"{d!r} reads {rate!r} (it reads {shown!r})")
    placeholders = [d for d, a in labels.items() if a.name == "-------"]
    check(not placeholders, f"no result still reads the placeholder ({placeholders!r})")
    print("results as a screen reader reads them:")
    for d, a in labels.items():
        print(f"      {d} — {a.name}")


def main():
    with running(sys.argv[1]) as process:
        app = wait_for(lambda: application(process), "Veltrano on the accessibility bus")
        section = open_section(app)
        fields = check_field_names(section)
        check_error_alert(app, section)
        check_results(section, fields)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
