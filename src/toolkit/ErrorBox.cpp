#include "toolkit/ErrorBox.h"

#include "toolkit/internal/QtWorkarounds.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace Toolkit {

ErrorBox::ErrorBox(const QString& title, const QString& message)
    : QMessageBox(QMessageBox::Critical, title, message, QMessageBox::Ok)
{
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    KeepWithinScreen();
}

void ErrorBox::Run()
{
    QTimer::singleShot(0, this, [this] {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    });
    exec();
}

void ErrorBox::KeepWithinScreen()
{
    QLabel* label = QtWorkarounds::MessageBoxTextLabel(*this);
    auto* grid = qobject_cast<QGridLayout*>(layout());
    QScreen* shownOn = screen();
    if (label == nullptr || grid == nullptr || shownOn == nullptr) return;
    const QRect available = shownOn->availableGeometry();
    const int width = std::min(available.width() * 3 / 5, 800);
    const int height = available.height() / 2;
    const QRect needed = QFontMetrics(label->font())
                             .boundingRect(QRect(0, 0, width, std::numeric_limits<int>::max() / 4),
                                           Qt::TextWrapAnywhere, text());
    if (needed.height() <= height) return;

    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    label->hide();
    auto* panel = new QPlainTextEdit(this);
    panel->setPlainText(text());
    panel->setReadOnly(true);
    panel->setFocusPolicy(Qt::NoFocus);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->viewport()->setBackgroundRole(QPalette::Window);
    panel->setFixedSize(width, height);
    grid->addWidget(panel, row, column, rowSpan, columnSpan);
}

}  // namespace Toolkit
