// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/FormAccessible.h"

#include "toolkit/TForm.h"

namespace Toolkit::Internal {

namespace {

// Qt asks its installed factories in turn for an object's accessible interface; null for anything
// but a TForm leaves that object to the others, and Install adds this factory only once.
QAccessibleInterface* FormFactory(const QString&, QObject* object)
{
    if (auto* form = dynamic_cast<TForm*>(object)) return new FormAccessible(form);
    return nullptr;
}

}  // namespace

FormAccessible::FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window)
{}

void FormAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(FormFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace Toolkit::Internal
