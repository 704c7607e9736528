// SPDX-License-Identifier: GPL-3.0-or-later
// The places where the program leans on how Qt works inside rather than on
// its documented interface. Each was checked with Qt 6.4.2, the version
// Debian 12 ships; a newer Qt may need them looked at again, and the test
// named with each is the one that fails when Qt changes under it.
//
// Here, with the test that pins each:
// - the message box's labels by object name: toolkit.ErrorBox
//   (unbrokenTextIsShownWhole, iconIsDrawnAtTheScreensPixelRatio);
// - the combo box's private editingFinished connection: toolkit.Toolkit
//   (comboHandEditingSelectsNothing, comboPasteSelectsNothing);
// - the polish requests and the polished state: toolkit.Toolkit
//   (labelsOfAWindowNeverShownAreSizedWhenShown), units.FirstUse;
// - the native window's created state: toolkit.X11Window;
// - the line edit's context-menu captions: toolkit.LongText
//   (editsOfManyCharacters, by the menu), toolkit.Toolkit (fieldMenuIsRussian);
// - giving the allocator's freed memory back (glibc's, not Qt's):
//   toolkit.LongText (longTextsGiveTheirMemoryBack);
// - Qt's order of a field's selection and focus events:
//   accessibility.FieldReadAloud, accessibility.SectionReadAloud.
//
// Elsewhere in the toolkit, where the workaround is the whole of its class:
// - FieldAccessible: Qt's text-attribute runs of a line edit, which Orca reads
//   one character short, and its word and sentence at the end of the text,
//   which never answer: accessibility.FieldReadAloud;
// - OutcomeNotice: Qt 6.4 has no announcement, a notification that appears
//   stands in: accessibility.OutcomeAnnounced;
// - Platform::SetTransientHint: Qt's X11 plugin removes WM_TRANSIENT_FOR from
//   a normal window as it shows it: toolkit.X11Window;
// - ErrorBox: Qt's own decorations minimise a box on Wayland with no way back:
//   toolkit.ErrorBox (aMinimisedBoxOpensAgain), session.WaylandWindows
//   (aMinimisedErrorBoxComesBack).
//
// For the session's main menu (session/MainMenu.cpp, session/MenuBarStyle.cpp):
// - a menu bar asking the style for its extension button's icon, with no
//   option, as soon as it is made: session.MenuBarStyle;
// - AA_DontUseNativeMenuBar read as a menu bar is made: session.MenuAsksNoGlobalMenu.
//
// Kept beside the code they serve, in the command-line library, which links Qt
// Core alone and runs before any window exists (the toolkit would bring
// Widgets and X11 in):
// - Veltrano/CommandLine.cpp: the list of Qt's own options copied from
//   QGuiApplication's, and the option read out of QCommandLineParser's English
//   error texts: Veltrano.CommandLine (QtsOwnOptionsOpenTheWindows,
//   ArgumentsItCannotTakeEndWithStatusTwoAndTheUsage);
// - Veltrano/PlatformStartWatch.cpp: the xcb plugin's "qt.qpa.xcb" log
//   category and the fatal message Qt ends a failed platform start with:
//   Veltrano.PlatformStartWatch, Veltrano.PlatformStartWatchDeathTest,
//   Veltrano.ProgramWithoutDisplay.
#pragma once

#include <QList>
#include <QStyle>

class QAccessibleEvent;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMessageBox;
class QObject;
class QStyleOption;
class QWidget;

namespace Toolkit::QtWorkarounds {

// The label that shows a message box's text, found by the object name Qt
// gives it; null if Qt names it otherwise.
QLabel* MessageBoxTextLabel(const QMessageBox& box);
// The label that shows a message box's icon, likewise.
QLabel* MessageBoxIconLabel(const QMessageBox& box);

// An editable combo box selects the entry equal to its text when editing
// finishes; after this, a text typed by hand stays unmatched.
void KeepTypedTextUnmatched(QComboBox& combo);

// Drops the polish requests every widget posts when it is created.
void DropPendingPolishRequests();

// Whether Qt has polished the widget yet (it does so when the widget is first
// shown, or on the polish request it posted when it was created).
bool IsPolished(const QWidget& widget);

// Whether the widget has its native window yet, without creating it.
bool HasNativeWindow(const QWidget& widget);

// The entries of a line edit's standard context menu (createStandardContextMenu)
// that cut, paste or delete, found by their captions; empty if Qt names them
// otherwise.
enum class LineEditEntry { Cut, Paste, Delete };
QList<QAction*> LineEditMenuEntries(const QMenu& menu, LineEditEntry entry);

// Whether the style is asked for the icon of a menu bar's extension button
// (the one it shows when the window is too narrow for the menus' titles) as
// the bar is made.
bool IsMenuBarExtensionIcon(QStyle::StandardPixmap which, const QStyleOption* option);

// Menu bars drawn in their windows, never handed to a global menu of the
// desktop. Qt reads the setting as each bar is made: called before the first.
void DrawMenuBarsInTheirWindows();

// Gives the memory of freed large blocks back to the system.
void ReturnFreedMemory();

// Screen readers hear a field's name before its value. Qt selects a field's
// text as Tab brings the focus to it, and unselects the one it leaves, before
// it tells screen readers where the focus went; Orca 43 speaks those
// selection changes as they come, so that the value ("25000,5 selected") and
// "Text unselected" were heard before the field's name. The selection changes
// a focus change causes are not told: a screen reader reads the selection
// with the field it announces ("name, text, 25000,5 selected").
//
// Installs, once, the handler that holds those selection changes back.
void TellFocusBeforeSelection();
// Whether an event is one a focus change causes before it is told.
bool IsAheadOfFocus(const QAccessibleEvent& event, const QObject* announced);

}  // namespace Toolkit::QtWorkarounds
