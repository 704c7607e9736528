// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileDialogs.h"

#include "support/WidgetTest.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QTimer>

#include <memory>

namespace WidgetTest {

namespace {

// Meets the first file dialog that shows and answers it once its loop runs.
class Answerer : public QObject {
public:
    explicit Answerer(const std::function<void(QFileDialog*)>& answer) : answer_(answer) {}
    bool Met() const { return met_; }

protected:
    // Installed on the application, so it sees the events of every object; returning false lets
    // each one travel on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (event->type() == QEvent::Show && dialog != nullptr && !met_) {
            met_ = true;
            // Registered while the dialog is still showing, and held until the Answerer goes, so
            // the watchdog spares the dialog for as long as the action runs.
            allowed_ = std::make_unique<AllowModal>(dialog);
            // The zero timer puts the answer off until an event loop runs; with the dialog as
            // context, it is dropped if the dialog dies first.
            QTimer::singleShot(0, dialog, [this, dialog] { answer_(dialog); });
        }
        return false;
    }

private:
    const std::function<void(QFileDialog*)>& answer_;
    std::unique_ptr<AllowModal> allowed_;
    bool met_ = false;
};

}  // namespace

bool AnsweringFileDialog(const std::function<void()>& action,
                         const std::function<void(QFileDialog*)>& answer)
{
    Answerer answerer(answer);
    qApp->installEventFilter(&answerer);
    action();
    qApp->removeEventFilter(&answerer);
    return answerer.Met();
}

void Choose(QFileDialog* dialog, const QString& filterStart, const QString& path)
{
    for (const QString& filter : dialog->nameFilters()) {
        // No break: when several filters match, the last one stays selected.
        if (filter.startsWith(filterStart)) dialog->selectNameFilter(filter);
    }
    dialog->selectFile(path);
    // accept() is protected in QFileDialog but public and virtual in QDialog, hence the cast.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the Save button
}

}  // namespace WidgetTest
