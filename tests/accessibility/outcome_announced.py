# SPDX-License-Identifier: GPL-3.0-or-later
"""Listens to Veltrano over AT-SPI as a screen reader does.

Checks that every window reports itself as a frame, that the chooser's list is
labelled by "Выберите раздел:", that the labour-intensity section's formula
panel has a name, and that a calculation that ends without an error shows the
outcome once as a notification (an object of the notification role that
becomes showing, which Orca speaks), while one that fails shows none.
Run it under with-atspi.sh: python3 outcome_announced.py PATH/TO/Veltrano
"""
import sys

import pyatspi

from atspi_support import application, check, click, descendants, finish, pump, running, text_of, wait_for

CHOOSER = "Расчет экономической части"
CHOOSER_LABEL = "Выберите раздел:"
SECTION = "Расчет рудоемкости разработки ИС"
# Durations of the nine works in days; their total is shown as the outcome.
DURATIONS = ["5", "10", "7", "3", "8", "20", "6", "4", "3"]
OUTCOME = "Итого: продолжительность выполнения работ, дней: 66"

notices = []  # the names of the notifications that became showing, as they arrive


def window(app, caption):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == caption and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def first(win, role, name=None):
    return next((a for a in descendants(win)
                 if a.getRole() == role and (name is None or a.name == name)), None)


def labelled_by(acc):
    names = []
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def on_showing(event):
    try:
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            notices.append(event.source.name)
    except Exception:
        pass


def check_chooser(app):
    chooser = wait_for(lambda: window(app, CHOOSER), "the chooser window")
    check(chooser.getRole() == pyatspi.ROLE_FRAME,
          f"the chooser is a frame (it is {chooser.getRoleName()})")
    combo = wait_for(lambda: first(chooser, pyatspi.ROLE_COMBO_BOX), "the section list")
    check(CHOOSER_LABEL in labelled_by(combo),
          f"the section list is labelled by {CHOOSER_LABEL!r} ({labelled_by(combo)!r})")
    field = first(combo, pyatspi.ROLE_TEXT)
    click(field)
    wait_for(lambda: field.getState().contains(pyatspi.STATE_FOCUSED), "the focus in the list")
    pyatspi.Registry.generateKeyboardEvent(0, "1", pyatspi.KEY_STRING)
    wait_for(lambda: text_of(field).startswith("1. "), "the completed entry")
    check(CHOOSER_LABEL in labelled_by(combo),
          "with an entry chosen, the list is still labelled by what it is for")
    return chooser


def calculate(button, succeeds=True):
    notices.clear()
    click(button)
    # A failing one opens the error box, which takes the focus at once.
    if succeeds:
        wait_for(lambda: button.getState().contains(pyatspi.STATE_FOCUSED),
                 "the focus on the button")
    pump(1.0)
    return list(notices)


def main():
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    with running(sys.argv[1]) as process:
        app = wait_for(lambda: application(process), "Veltrano on the accessibility bus")
        chooser = check_chooser(app)
        first(chooser, pyatspi.ROLE_PUSH_BUTTON, "Открыть").queryAction().doAction(0)
        section = wait_for(lambda: window(app, SECTION), "the labour-intensity window")
        check(section.getRole() == pyatspi.ROLE_FRAME,
              f"the section is a frame (it is {section.getRoleName()})")
        panel = next((a for a in descendants(section) if a.getRole() == pyatspi.ROLE_TEXT
                      and not a.getState().contains(pyatspi.STATE_EDITABLE)), None)
        check(panel is not None and bool(panel.name),
              f"the formula panel has a name ({panel.name if panel else None!r})")
        button = first(section, pyatspi.ROLE_PUSH_BUTTON, "Расчитать")

        told = calculate(button, succeeds=False)
        check(told == [], f"a calculation with empty fields tells no outcome ({told!r})")
        pump(0.5)
        box = next((w for w in app if w is not None and w.getRole() == pyatspi.ROLE_ALERT), None)
        if box is not None:
            first(box, pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)
            wait_for(lambda: not any(w is not None and w.getRole() == pyatspi.ROLE_ALERT
                                     for w in app), "the error box to close")

        fields = [a for a in descendants(section) if a.getRole() == pyatspi.ROLE_TEXT
                  and a.getState().contains(pyatspi.STATE_EDITABLE)]
        for field, days in zip(fields, DURATIONS):
            field.queryEditableText().setTextContents(days)
        told = calculate(button)
        check(len(told) == 1, f"the outcome is told once ({len(told)} times)")
        check(bool(told) and OUTCOME in told[0], f"it tells {OUTCOME!r} ({told!r})")
        print("told: " + "; ".join(told))
        # The same outcome again is told again.
        click(fields[0])
        wait_for(lambda: fields[0].getState().contains(pyatspi.STATE_FOCUSED), "the focus back")
        told = calculate(button)
        check(len(told) == 1, f"a second calculation is told too ({len(told)} times)")
    return finish()


if __name__ == "__main__":
    sys.exit(main())
