// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/OutcomeNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace Toolkit::Internal {

namespace {

QAccessibleInterface* NoticeFactory(const QString&, QObject* object)
{
    if (auto* notice = dynamic_cast<OutcomeNotice*>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    return nullptr;
}

// Long enough for a screen reader to read the notice's name once it appears.
constexpr int ShownMs = 3000;

}  // namespace

OutcomeNotice::OutcomeNotice(QWidget* parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(NoticeFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
    hide_.setSingleShot(true);
    hide_.setInterval(ShownMs);
    connect(&hide_, &QTimer::timeout, this, &QWidget::hide);
}

// Hidden first, so that the same outcome twice appears twice.
void OutcomeNotice::Announce(const QString& outcome)
{
    hide();
    setAccessibleName(outcome);
    show();
    hide_.start();
}

}  // namespace Toolkit::Internal
