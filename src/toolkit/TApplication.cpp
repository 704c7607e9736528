// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TApplication.h"

#include "numbers/ErrorText.h"
#include "numbers/LocaleSeparator.h"
#include "numbers/Numbers.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/TForm.h"
#include "toolkit/internal/ActiveWindow.h"
#include "toolkit/internal/FontMeasuresCache.h"
#include "toolkit/internal/GuardedApplication.h"
#include "toolkit/internal/HandlerGuard.h"
#include "toolkit/internal/QtWorkarounds.h"
#include "toolkit/internal/SessionBus.h"
#include "toolkit/internal/TextConversion.h"

#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <vector>

namespace Toolkit {

using Internal::ToQString;
using Internal::ToStdString;

TApplication* Application = nullptr;

struct TApplication::Impl {
    std::unique_ptr<Internal::GuardedApplication> app;
    std::unique_ptr<Internal::FontMeasuresCache> fontMeasures;
    std::unique_ptr<QTranslator> translator;
    std::string title;
    std::vector<std::unique_ptr<TForm>> forms;  // in creation order
    bool controlsOnFirstUse = false;
};

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>())
{
    impl_->title = TitleFromPath(argc > 0 && argv[0] != nullptr ? argv[0] : "");
    Internal::DoWithoutAbsentSessionBus();
    impl_->app = std::make_unique<Internal::GuardedApplication>(argc, argv);
    Numbers::ResetFloatEnvironment();
    QApplication::setQuitOnLastWindowClosed(false);
    if (!impl_->title.empty()) QCoreApplication::setApplicationName(ToQString(impl_->title));

    impl_->translator = std::make_unique<QTranslator>();
    if (impl_->translator->load(QStringLiteral("qtbase_ru"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(impl_->translator.get());
    }
    Numbers::WatchLocaleChanges(impl_->app.get());
    impl_->fontMeasures = std::make_unique<Internal::FontMeasuresCache>();
    QObject::connect(impl_->app.get(), &QGuiApplication::fontDatabaseChanged, impl_->app.get(),
                     [measures = impl_->fontMeasures.get()] { measures->Forget(); });
    Application = this;
}

// The windows go first, while their labels can still reach the measures.
TApplication::~TApplication()
{
    while (!impl_->forms.empty()) impl_->forms.pop_back();
    if (impl_->translator) QCoreApplication::removeTranslator(impl_->translator.get());
    impl_->translator.reset();
    if (Application == this) Application = nullptr;
    impl_->fontMeasures.reset();
    impl_->app.reset();
}

std::string TApplication::Title() const
{
    return impl_->title;
}

Internal::FontMeasuresCache& TApplication::MeasuresCache()
{
    return *impl_->fontMeasures;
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

    QPointer<QWidget> previous = Internal::ActiveWindow();
    QPointer<QWidget> focus = previous != nullptr ? previous->focusWidget() : nullptr;

    // The box belongs to the window it reports on: it opens over that window,
    // and window managers keep it there.
    QWidget* owner =
        previous != nullptr && previous->isVisible() ? previous.data() : Internal::WindowInFront();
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

// In UTF-8 every byte of a character beyond ASCII is above the code of ".",
// so the last byte decides for the last character.
std::string TApplication::WithFullStop(std::string message)
{
    if (message.empty()) return message;
    const auto last = static_cast<unsigned char>(message.back());
    if (last > static_cast<unsigned char>('.')) message += '.';
    return message;
}

}  // namespace Toolkit
