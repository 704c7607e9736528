// SPDX-License-Identifier: GPL-3.0-or-later
// Windows on a real X server with a window manager (run under tests/support/with-xvfb.sh
// --wm): a window shown modally is transient for the window it was opened
// from (WM_TRANSIENT_FOR) while it is shown, and stays above it when that
// window is raised; it keeps its own title-bar buttons.
#include "support/WidgetTest.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

using Toolkit::TButton;
using Toolkit::TForm;

namespace {

class TChooser : public TForm {
public:
    TChooser();
    TButton* Button1;
};

class TSection : public TForm {
public:
    TSection();
    TButton* Button1;
};

const Toolkit::TFormLayout<TChooser> ChooserLayout = {
    .Caption = "Выбор",
    .Left = 100,
    .Top = 100,
    .Width = 300,
    .Height = 200,
    .Controls = {{&TChooser::Button1, 20, 20, 75, 25, "Открыть",
                  Toolkit::TControlOptions<TChooser>{.TabOrder = 0}}},
};

const Toolkit::TFormLayout<TSection> SectionLayout = {
    .Caption = "Раздел",
    .Left = 150,
    .Top = 150,
    .Width = 400,
    .Height = 300,
    .Controls = {{&TSection::Button1, 20, 20, 75, 25, "Расчитать",
                  Toolkit::TControlOptions<TSection>{.TabOrder = 0}}},
};

TChooser::TChooser()
{
    CreateFromLayout(ChooserLayout);
}

TSection::TSection()
{
    CreateFromLayout(SectionLayout);
}

TChooser* Chooser = nullptr;
TSection* Section = nullptr;

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(const char* name)
{
    xcb_connection_t* c = Connection();
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr),
        &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A window-valued property, as the server holds it.
std::vector<xcb_window_t> Windows(xcb_window_t window, xcb_atom_t property)
{
    xcb_connection_t* c = Connection();
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1024), nullptr),
        &free);
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::optional<xcb_window_t> TransientFor(QWidget* window)
{
    const auto values = Windows(xcb_window_t(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR);
    if (values.empty()) return std::nullopt;
    return values.front();
}

// The client's place in the manager's stacking order, bottom first; -1 if absent.
int StackingPlace(QWidget* window)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
    const auto stack = Windows(root, Atom("_NET_CLIENT_LIST_STACKING"));
    for (std::size_t i = 0; i < stack.size(); ++i)
        if (stack[i] == xcb_window_t(window->winId())) return int(i);
    return -1;
}

}  // namespace

class X11WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (Connection() == nullptr) QSKIP("not on X11");
        Toolkit::Application->CreateForm(Chooser);
        Toolkit::Application->CreateForm(Section);
        QVERIFY(WidgetTest::ShowAndActivate(Chooser));
    }

    void shownSectionIsTransientForTheChooser()
    {
        std::optional<xcb_window_t> whileShown;
        int chooserPlace = -1, sectionPlace = -1;
        QVERIFY(WidgetTest::WhileModal(
            Section, [] { Section->ShowModal(); },
            [&] {
                QTRY_VERIFY(QApplication::activeWindow() == Section);
                whileShown = TransientFor(Section);
                // The chooser raised, as a click on it would: the manager keeps
                // the section above it.
                Chooser->raise();
                QTest::qWait(300);
                chooserPlace = StackingPlace(Chooser);
                sectionPlace = StackingPlace(Section);
            }));
        QVERIFY(whileShown.has_value());
        QCOMPARE(*whileShown, xcb_window_t(Chooser->winId()));
        QVERIFY2(sectionPlace > chooserPlace && chooserPlace >= 0,
                 qPrintable(
                     QStringLiteral("chooser %1, section %2").arg(chooserPlace).arg(sectionPlace)));
        QVERIFY(!TransientFor(Section).has_value());
    }

    // The section keeps the common title-bar buttons: system menu,
    // minimise, maximise and close.
    void sectionKeepsItsTitleBarButtons()
    {
        QVERIFY(WidgetTest::WhileModal(
            Section, [] { Section->ShowModal(); },
            [] {
                const Qt::WindowFlags flags = Section->windowFlags();
                QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
                QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
                QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
                QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
                QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
            }));
    }
};

VELTRANO_WIDGET_TEST_MAIN_WITH(X11WindowTest, WidgetTest::MainWindow::FromTests)

#include "X11Window_test.moc"
