// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/Accessibility.h"

#include "toolkit/TComboBox.h"
#include "toolkit/TForm.h"
#include "toolkit/TLabel.h"
#include "toolkit/TRichEdit.h"
#include "toolkit/internal/FieldAccessible.h"
#include "toolkit/internal/TextConversion.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace Toolkit::Internal::Accessibility {

namespace {

QAccessibleInterface* FormFactory(const QString&, QObject* object)
{
    if (auto* form = dynamic_cast<TForm*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

QAccessibleInterface* FieldFactory(const QString&, QObject* object)
{
    auto* field = qobject_cast<QLineEdit*>(object);
    if (field == nullptr || field->echoMode() != QLineEdit::Normal) return nullptr;
    return new FieldAccessible(field);
}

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

// Makes a label's caption selectable with the mouse once the pointer first
// comes to it: a selectable label keeps a text document of its own, which for
// every result of every window would slow the start. The label still takes no
// focus and stays out of the tab order (the selectable flag alone would give
// it click focus). Installed as the label's event filter, owned by the label.
class SelectableOnPointer : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseButtonPress) {
            auto* label = static_cast<QLabel*>(watched);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            label->setFocusPolicy(Qt::NoFocus);
            label->removeEventFilter(this);
        }
        return false;
    }
};

}  // namespace

void Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(FormFactory);
        QAccessible::installFactory(FieldFactory);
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

void Describe(QWidget* control, std::string_view name, std::string_view description)
{
    if (control == nullptr) return;
    if (!name.empty()) control->setAccessibleName(ToQString(name));
    if (!description.empty()) control->setAccessibleDescription(ToQString(description));
    if (auto* label = dynamic_cast<TLabel*>(control); label != nullptr && !description.empty())
        label->installEventFilter(new SelectableOnPointer(label));
}

void LabelControls(QWidget& client)
{
    const QList<TLabel*> labels = client.findChildren<TLabel*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* panel = dynamic_cast<TRichEdit*>(control);
            panel && panel->accessibleName().isEmpty())
            panel->setAccessibleName(QStringLiteral("Пояснения и формулы"));
        if (dynamic_cast<TLabel*>(control) != nullptr || control->accessibleName().isEmpty())
            continue;
        for (TLabel* label : labels) {
            if (label->text() != control->accessibleName()) continue;
            label->setBuddy(control);
            if (auto* combo = dynamic_cast<TComboBox*>(control))
                combo->lineEdit()->setAccessibleName(control->accessibleName());
        }
    }
}

}  // namespace Toolkit::Internal::Accessibility
