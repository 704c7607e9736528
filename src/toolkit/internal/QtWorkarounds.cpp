// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/QtWorkarounds.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <malloc.h>

namespace Toolkit::QtWorkarounds {

namespace {

// The control the screen readers were last told has the focus.
QPointer<QObject>& Announced()
{
    static QPointer<QObject> announced;
    return announced;
}

QAccessible::UpdateHandler& PlatformHandler()
{
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}

// The field, or the control it belongs to (a drop-down list's text).
bool IsOrHolds(const QObject* control, const QWidget* field)
{
    const auto* widget = qobject_cast<const QWidget*>(control);
    return widget != nullptr && (widget == field || widget->isAncestorOf(field));
}

void TellFocusFirst(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus) Announced() = event->object();
    if (IsAheadOfFocus(*event, Announced())) return;
    // The platform's bridge tells the screen readers, as with no handler.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(PlatformHandler());
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

}  // namespace

// QMessageBox offers no access to the label of its text; Qt names it
// "qt_msgbox_label" in its source (Qt 6.4.2).
QLabel* MessageBoxTextLabel(const QMessageBox& box)
{
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// Its icon's label is "qt_msgboxex_icon_label" (Qt 6.4.2).
QLabel* MessageBoxIconLabel(const QMessageBox& box)
{
    return box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
}

// QComboBox connects its line edit's editingFinished to a private slot that
// sets the current index to the entry matching the text (Qt 6.4.2); the only
// way to stop it is to cut every connection of that signal to the combo box.
void KeepTypedTextUnmatched(QComboBox& combo)
{
    QObject::disconnect(combo.lineEdit(), &QLineEdit::editingFinished, &combo, nullptr);
}

// Every widget posts itself a PolishRequest when it is created (Qt 6.4.2);
// the event type is public but undocumented. A widget dropped from the queue
// is still polished when it is first shown.
void DropPendingPolishRequests()
{
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
}

// Qt keeps whether a widget was polished in an attribute it marks as its own
// internal state, WA_WState_Polished (Qt 6.4.2); there is no public query.
bool IsPolished(const QWidget& widget)
{
    return widget.testAttribute(Qt::WA_WState_Polished);
}

// Qt keeps whether a widget has its native window in WA_WState_Created, an
// attribute it marks as its own internal state (Qt 6.4.2); asking winId()
// instead would create the window.
bool HasNativeWindow(const QWidget& widget)
{
    return widget.testAttribute(Qt::WA_WState_Created);
}

// QLineEdit's standard context menu names its entries by its own translated
// captions and gives them no object names (Qt 6.4.2); a shortcut follows a
// caption after a tab.
QList<QAction*> LineEditMenuEntries(const QMenu& menu, LineEditEntry entry)
{
    QString caption;
    switch (entry) {
    case LineEditEntry::Cut: caption = QLineEdit::tr("Cu&t"); break;
    case LineEditEntry::Paste: caption = QLineEdit::tr("&Paste"); break;
    case LineEditEntry::Delete: caption = QLineEdit::tr("Delete"); break;
    }
    QList<QAction*> entries;
    for (QAction* item : menu.actions())
        if (item->text().section(QLatin1Char('\t'), 0, 0) == caption) entries << item;
    return entries;
}

// QMenuBar makes its extension button when it is made, and the button asks
// the style for its icon with no option (Qt 6.4.2).
bool IsMenuBarExtensionIcon(QStyle::StandardPixmap which, const QStyleOption* option)
{
    return which == QStyle::SP_ToolBarHorizontalExtensionButton && option == nullptr;
}

// QMenuBar reads AA_DontUseNativeMenuBar when it is made, and then asks the
// session bus whether the desktop shows menus in a panel of its own; set
// before, the bar asks nothing (Qt 6.4.2).
void DrawMenuBarsInTheirWindows()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
}

// glibc's allocator keeps the memory of large freed blocks below its trim
// threshold for the process; malloc_trim (a GNU extension) gives it back.
void ReturnFreedMemory()
{
    malloc_trim(0);
}

// Qt selects a field's text as it takes the focus, and unselects the one it
// leaves, before it tells the focus (Qt 6.4.2).
void TellFocusBeforeSelection()
{
    static const bool installed = [] {
        PlatformHandler() = QAccessible::installUpdateHandler(&TellFocusFirst);
        return true;
    }();
    (void)installed;
}

bool IsAheadOfFocus(const QAccessibleEvent& event, const QObject* announced)
{
    if (event.type() != QAccessible::TextSelectionChanged) return false;
    const auto* field = qobject_cast<const QLineEdit*>(event.object());
    if (field == nullptr) return false;
    const bool focused = IsOrHolds(QApplication::focusWidget(), field);
    const bool told = IsOrHolds(announced, field);
    // Selected as it takes the focus, or unselected as it loses it, before
    // the focus was told.
    return focused != told;
}

}  // namespace Toolkit::QtWorkarounds
