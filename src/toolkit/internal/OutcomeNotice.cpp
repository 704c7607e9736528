// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/OutcomeNotice.h"

#include "toolkit/TLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>
#include <QTimer>

namespace Toolkit::Internal {

namespace {

// Long enough for a screen reader to read the notice's name once it appears.
constexpr int ShownMs = 3000;

// A child widget that carries the outcome as its accessible name. Show() makes it appear and
// starts hide_, whose timeout hides it again; NoticeFactory gives it the notification role.
class Notice : public QWidget {
public:
    explicit Notice(QWidget* parent);
    void Show(const QString& outcome);

private:
    QTimer hide_;
};

QAccessibleInterface* NoticeFactory(const QString&, QObject* object)
{
    // Qt asks an installed factory about other objects too; null leaves those to the remaining
    // factories.
    if (auto* notice = dynamic_cast<Notice*>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    return nullptr;
}

Notice::Notice(QWidget* parent) : QWidget(parent)
{
    // The static initialiser runs once, so further notices do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(NoticeFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // An explicitly hidden child stays hidden when its parent is shown; otherwise the notice would
    // appear with the window.
    hide();
    hide_.setSingleShot(true);
    hide_.setInterval(ShownMs);
    connect(&hide_, &QTimer::timeout, this, &QWidget::hide);
}

// Hidden first, so that the same outcome twice appears twice.
void Notice::Show(const QString& outcome)
{
    hide();
    setAccessibleName(outcome);
    show();
    // Starting a running timer restarts it, so an outcome shown 2000 ms after another still gets
    // its full 3000 ms.
    hide_.start();
}

}  // namespace

void OutcomeNotice::Note(const TLabel* label)
{
    // Only the pointer is kept: the label must outlive any later call of Outcome().
    labels_.push_back(label);
}

QString OutcomeNotice::Outcome() const
{
    QStringList parts;
    for (const TLabel* label : labels_) {
        const QString description = label->accessibleDescription();
        // A label "12" described as "Sum", followed by an undescribed "ok", gives "Sum: 12; ok".
        parts << (description.isEmpty() ? label->text()
                                        : description + QStringLiteral(": ") + label->text());
    }
    return parts.join(QStringLiteral("; "));
}

void OutcomeNotice::Announce(QWidget* client)
{
    const QString outcome = Outcome();
    if (outcome.isEmpty()) return;
    // The client owns the notice; if it is destroyed with the client, notice_ turns null and the
    // next call makes another.
    if (notice_ == nullptr) notice_ = new Notice(client);
    static_cast<Notice*>(notice_.data())->Show(outcome);
}

void OutcomeNotice::TellOnActivation(bool tell)
{
    tellOnActivation_ = tell;
}

bool OutcomeNotice::TakeTellOnActivation()
{
    // Read before it is cleared, so one request yields true once.
    const bool tell = tellOnActivation_;
    tellOnActivation_ = false;
    return tell;
}

void OutcomeNotice::Withdraw()
{
    tellOnActivation_ = false;
    if (notice_ != nullptr) notice_->hide();
}

}  // namespace Toolkit::Internal
