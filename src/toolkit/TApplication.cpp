// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TApplication.h"

#include "numbers/ErrorText.h"
#include "numbers/LocaleSeparator.h"
#include "numbers/Numbers.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/TForm.h"
#include "toolkit/internal/FontMeasures.h"
#include "toolkit/internal/HandlerGuard.h"
#include "toolkit/internal/Platform.h"
#include "toolkit/internal/QtWorkarounds.h"
#include "toolkit/internal/TextConversion.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <vector>

namespace Toolkit {

using Internal::ToQString;
using Internal::ToStdString;

TApplication* Application = nullptr;

namespace {

// The Qt application whose processing of every event goes through the
// handlers' guard: whatever escapes an event outside a guarded handler is
// reported and the program goes on.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        bool handled = false;
        Internal::RunGuarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

}  // namespace

struct TApplication::Impl {
    std::unique_ptr<GuardedApplication> app;
    // Every font's measures; installed or removed fonts can change any advance.
    std::vector<std::unique_ptr<Internal::FontMeasures>> fontMeasures;
    std::unique_ptr<QTranslator> translator;
    std::string title;
    std::vector<std::unique_ptr<TForm>> forms;  // in creation order
    bool controlsOnFirstUse = false;
};

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>())
{
    impl_->title = TitleFromPath(argc > 0 && argv[0] != nullptr ? argv[0] : "");
    Internal::Platform::DoWithoutAbsentSessionBus();
    impl_->app = std::make_unique<GuardedApplication>(argc, argv);
    Numbers::ResetFloatEnvironment();
    QApplication::setQuitOnLastWindowClosed(false);
    if (!impl_->title.empty()) QCoreApplication::setApplicationName(ToQString(impl_->title));

    impl_->translator = std::make_unique<QTranslator>();
    if (impl_->translator->load(QStringLiteral("qtbase_ru"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(impl_->translator.get());
    }
    Numbers::WatchLocaleChanges(impl_->app.get());
    QObject::connect(impl_->app.get(), &QGuiApplication::fontDatabaseChanged, impl_->app.get(),
                     [impl = impl_.get()] { impl->fontMeasures.clear(); });
    Application = this;
    Internal::SetErrorReporter([this](const std::exception& error) { ShowException(error); });
}

// The windows go first, while their labels can still reach the measures.
TApplication::~TApplication()
{
    while (!impl_->forms.empty()) impl_->forms.pop_back();
    if (impl_->translator) QCoreApplication::removeTranslator(impl_->translator.get());
    impl_->translator.reset();
    if (Application == this) {
        Application = nullptr;
        Internal::SetErrorReporter(nullptr);
    }
    impl_->fontMeasures.clear();
    impl_->app.reset();
}

std::string TApplication::Title() const
{
    return impl_->title;
}

Internal::FontMeasures* TApplication::MeasuresFor(const QFont& font)
{
    if (font.pixelSize() <= 0) return nullptr;
    for (const auto& measures : impl_->fontMeasures)
        if (measures->Measures(font)) return measures.get();
    return impl_->fontMeasures.emplace_back(std::make_unique<Internal::FontMeasures>(font)).get();
}

void TApplication::AddForm(std::unique_ptr<TForm> form)
{
    impl_->forms.push_back(std::move(form));
}

TForm* TApplication::MainForm() const
{
    return impl_->forms.empty() ? nullptr : impl_->forms.front().get();
}

void TApplication::SetControlsBuiltOnFirstUse(bool onFirstUse)
{
    impl_->controlsOnFirstUse = onFirstUse;
}

bool TApplication::ControlsBuiltOnFirstUse() const
{
    return impl_->controlsOnFirstUse;
}

int TApplication::Run()
{
    // Every window was built hidden, and each widget asked to be polished on
    // the next turn of the loop, before the main window's first frame. A
    // widget is polished anyway when it is first shown; the others wait.
    QtWorkarounds::DropPendingPolishRequests();
    if (TForm* main = MainForm()) main->show();
    return QApplication::exec();
}

void TApplication::Terminate()
{
    // Exiting the application ends every running event loop, the nested
    // modal ones first as their calls unwind.
    QCoreApplication::exit(0);
}

void TApplication::Guard(const std::function<void()>& handler)
{
    Internal::RunGuarded(handler);
}

void TApplication::ShowException(const std::exception& error)
{
    ShowError(Numbers::MessageOf(error));
}

void TApplication::ShowError(const std::string& message)
{
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();

    QPointer<QWidget> previous = Internal::Platform::ActiveWindow();
    QPointer<QWidget> focus = previous != nullptr ? previous->focusWidget() : nullptr;

    // The box belongs to the window it reports on: it opens over that window,
    // and window managers keep it there.
    QWidget* owner = previous != nullptr && previous->isVisible()
                         ? previous.data()
                         : Internal::Platform::WindowInFront();
    ErrorBox box(ToQString(impl_->title), ToQString(WithFullStop(message)), owner);
    box.Run();

    if (previous != nullptr && previous->isVisible()) {
        previous->activateWindow();
        if (focus != nullptr) focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

std::string TApplication::TitleFromPath(std::string_view path)
{
    QString name = ToQString(path);
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype stop = name.indexOf(QLatin1Char('.'));
    if (stop >= 0) name.truncate(stop);
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return ToStdString(name);
}

std::string TApplication::WithFullStop(std::string message)
{
    return Numbers::WithFullStop(std::move(message));
}

}  // namespace Toolkit
