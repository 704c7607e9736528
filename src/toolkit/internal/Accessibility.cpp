// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/Accessibility.h"

#include "toolkit/TComboBox.h"
#include "toolkit/TForm.h"
#include "toolkit/TLabel.h"
#include "toolkit/TRichEdit.h"
#include "toolkit/internal/FieldAccessible.h"
#include "toolkit/internal/QtWorkarounds.h"
#include "toolkit/internal/TextConversion.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLineEdit>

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
        QtWorkarounds::TellFocusBeforeSelection();
        return true;
    }();
    (void)installed;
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
