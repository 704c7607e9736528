# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader reads of an entry field as the focus comes to it.

Orca speaks a field it enters as its name, then the text of the line at the
caret, split into runs by the text's attributes. So: each field's whole text
is one attribute run (else Orca drops the run's last character: "5500" for
55000); the word and the sentence at the caret, at the text's end after Tab,
are answered (Qt 6.4 alone never answers, and the program hangs); and Tab
tells the focus before any selection change it causes (else Orca speaks the
value, or "Text unselected", before the name). Checked on the base-salary
section's fields.
Run it under with-atspi.sh: python3 field_read_aloud.py PATH/TO/Veltrano
"""
import sys

import pyatspi

from atspi_support import application, check, click, descendants, finish, pump, running, wait_for
from section_read_aloud import WORKS, SALARY_COLUMN, entry_fields, open_section

events = []  # (kind, field name) in the order they arrive


def on_event(event):
    try:
        if event.source.getRole() != pyatspi.ROLE_TEXT:
            return
        if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
            events.append(("focus", event.source.name))
        elif event.type.startswith("object:text-selection-changed"):
            events.append(("selection", event.source.name))
    except Exception:
        pass


def press_tab(shift=False):
    if shift:
        pyatspi.Registry.generateKeyboardEvent(50, None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(23, None, pyatspi.KEY_PRESSRELEASE)
    if shift:
        pyatspi.Registry.generateKeyboardEvent(50, None, pyatspi.KEY_RELEASE)


def check_reading(field, value):
    text = field.queryText()
    count = text.characterCount
    check(count == len(value), f"{field.name!r} holds {value!r} ({count} characters)")
    runs = {tuple(text.getAttributeRun(offset)[1:3]) for offset in range(count)}
    check(runs == {(0, count)}, f"its text is one attribute run (runs {sorted(runs)!r})")
    line = text.getTextAtOffset(max(0, count - 1), pyatspi.TEXT_BOUNDARY_LINE_START)
    check(line[0] == value, f"the line at its end reads {value!r} ({line!r})")
    for name, boundary in (("word", pyatspi.TEXT_BOUNDARY_WORD_START),
                           ("sentence", pyatspi.TEXT_BOUNDARY_SENTENCE_START)):
        try:
            answer = text.getTextAtOffset(count, boundary)
            check(answer[0] != "" and value.endswith(answer[0]),
                  f"the {name} at its end is answered ({answer!r})")
        except Exception as error:
            check(False, f"the {name} at its end is answered ({str(error)[:60]})")


def check_tab_into(target, shift):
    events.clear()
    press_tab(shift)
    wait_for(lambda: target.getState().contains(pyatspi.STATE_FOCUSED), f"the focus on {target.name!r}")
    pump(0.5)
    focus = events.index(("focus", target.name)) if ("focus", target.name) in events else len(events)
    early = [e for e in events[:focus] if e[0] == "selection"]
    check(not early, f"Tab to {target.name!r} tells the focus first ({events!r})")
    selection = target.queryText().getSelection(0)
    check(selection[0] == 0 and selection[1] == target.queryText().characterCount,
          f"and its text is selected, to be typed over ({selection!r})")


def main():
    for kind in ("object:state-changed:focused", "object:text-selection-changed"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    with running(sys.argv[1]) as process:
        app = wait_for(lambda: application(process), "Veltrano on the accessibility bus")
        section = open_section(app)
        fields = entry_fields(section)
        by_name = {f.name: f for f in fields}
        first = by_name[f"{WORKS[0]}, {SALARY_COLUMN}"]
        second = by_name[f"{WORKS[1]}, {SALARY_COLUMN}"]
        third = by_name[f"{WORKS[2]}, {SALARY_COLUMN}"]
        category = next(f for f in fields if f.name.startswith(WORKS[1] + ",") and f is not second)
        values = {first: "55000", second: "25000,5", category: "Ведущий инженер"}
        for field, value in values.items():
            field.queryEditableText().setTextContents(value)
        for field, value in values.items():
            check_reading(field, value)
        # Up the salary column with Shift+Tab, then down again with Tab.
        click(third)
        wait_for(lambda: third.getState().contains(pyatspi.STATE_FOCUSED), "the focus on row 3")
        check_tab_into(second, shift=True)
        check_tab_into(first, shift=True)
        check_tab_into(second, shift=False)
        check(process.poll() is None, "the program is still running")
    return finish()


if __name__ == "__main__":
    sys.exit(main())
