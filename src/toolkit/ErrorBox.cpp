// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/ErrorBox.h"

#include "toolkit/internal/ErrorIcon.h"
#include "toolkit/internal/MessageView.h"
#include "toolkit/internal/QtWorkarounds.h"

#include <QAccessible>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace Toolkit {

ErrorBox::ErrorBox(const QString& title, const QString& message, QWidget* owner)
    : QMessageBox(QMessageBox::Critical, title, message, QMessageBox::Ok, owner)
{
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ShowMessageInView();
    Internal::ErrorIcon::Apply(*this);
}

// A key press, not a shortcut: it reaches the box from whichever of its
// controls has the focus, and does not wait for the window manager to have
// activated the box.
void ErrorBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(text());
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void ErrorBox::Run()
{
    QTimer::singleShot(0, this, [this] {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    });
    do {
        reopen_ = false;
        exec();
    } while (reopen_);
}

// Qt 6.4 draws a minimise button on every window it decorates itself (on
// Wayland), whatever the window's flags, and Wayland has no request to bring
// a minimised window back: the box, with every other window disabled behind
// it, would be out of reach. A minimised box is closed and opened again, as a
// new window over the one it reports on.
void ErrorBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    if (watchedWindow_ == windowHandle() || windowHandle() == nullptr) return;
    watchedWindow_ = windowHandle();
    connect(watchedWindow_, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state != Qt::WindowMinimized || reopen_) return;
        reopen_ = true;
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            done(0);
        });
    });
}

Internal::MessageView* ErrorBox::View() const
{
    return view_;
}

// Qt sizes a message box to at most its own limit of the screen's width
// (the whole width up to 1024 pixels, else the width less 480, at most
// 1000); the message takes what the icon and the margins leave of it.
int ErrorBox::WidestMessage() const
{
    const QRect available = screen()->availableGeometry();
    const int qtLimit =
        available.width() <= 1024 ? available.width() : std::min(available.width() - 480, 1000);
    int chrome = 0;
    if (const QLayout* grid = layout()) {
        const QMargins margins = grid->contentsMargins();
        chrome += margins.left() + margins.right();
        if (const auto* spaced = qobject_cast<const QGridLayout*>(grid))
            chrome += std::max(0, spaced->horizontalSpacing());
    }
    if (const QLabel* icon = QtWorkarounds::MessageBoxIconLabel(*this))
        chrome += icon->sizeHint().width();
    return std::max(100, std::min({available.width() * 3 / 5, 800, qtLimit - chrome}));
}

// The text stays in Qt's label, which keeps it as the box's text; the view
// in its place shows it. The hidden label gives screen readers the same text
// as the view, in case they look at it.
void ErrorBox::ShowMessageInView()
{
    QLabel* label = QtWorkarounds::MessageBoxTextLabel(*this);
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (label == nullptr || grid == nullptr || screen() == nullptr) return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    view_ = new Internal::MessageView(text(), WidestMessage(),
                                      screen()->availableGeometry().height() / 2, this);
    grid->removeWidget(label);
    label->hide();
    label->setAccessibleName(view_->AccessibleText());
    grid->addWidget(view_, row, column, rowSpan, columnSpan);
}

}  // namespace Toolkit
