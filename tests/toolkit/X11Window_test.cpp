// SPDX-License-Identifier: GPL-3.0-or-later
// Windows on a real X server with a window manager (run under tests/support/with-xvfb.sh
// --wm): a window shown modally is transient for the window it was opened
// from (WM_TRANSIENT_FOR) while it is shown, and stays above it when that
// window is raised; it keeps its own title-bar buttons. The error box is
// transient for the window it reports on and cannot be minimised.
#include "support/WidgetTest.h"
#include "toolkit/ErrorBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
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

// A property of 32-bit values of any type, as the server holds it.
std::vector<std::uint32_t> Cardinals(QWidget* window, const char* property)
{
    xcb_connection_t* c = Connection();
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, xcb_window_t(window->winId()), Atom(property),
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                               nullptr),
        &free);
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// What the window manager lets the user do with a window.
std::vector<std::uint32_t> AllowedActions(QWidget* window)
{
    return Cardinals(window, "_NET_WM_ALLOWED_ACTIONS");
}

bool Has(QWidget* window, const char* property, const char* atom)
{
    const auto values = Cardinals(window, property);
    return std::find(values.begin(), values.end(), Atom(atom)) != values.end();
}

void Iconify(QWidget* window)
{
    xcb_connection_t* c = Connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = Atom("WM_CHANGE_STATE");
    message.data.data32[0] = 3;  // IconicState
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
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

    // The error box of a section's handler belongs to the section: transient
    // for it and over it. It asks the manager for no minimise button or
    // command (Openbox offers the command all the same); minimised anyway,
    // it comes back.
    void errorBoxBelongsToTheSectionItReportsOn()
    {
        std::optional<xcb_window_t> owner;
        xcb_window_t section = 0;
        std::vector<std::uint32_t> hints;
        bool over = false, back = false;
        QVERIFY(WidgetTest::WhileModal(
            Section, [] { Section->ShowModal(); },
            [&] {
                QTRY_VERIFY(QApplication::activeWindow() == Section);
                section = xcb_window_t(Section->winId());
                const WidgetTest::ErrorBox box = WidgetTest::ExpectErrorBox(
                    [] { Toolkit::Application->Guard([] { throw std::runtime_error("x"); }); },
                    [&](QMessageBox* shown) {
                        QTRY_VERIFY(!AllowedActions(shown).empty());
                        owner = TransientFor(shown);
                        hints = Cardinals(shown, "_MOTIF_WM_HINTS");
                        over = Section->frameGeometry().contains(shown->frameGeometry().center());
                    });
                QCOMPARE(box.count, 1);
            }));
        QVERIFY(owner.has_value());
        QCOMPARE(*owner, section);
        QVERIFY(over);
        // Flags, functions, decorations: neither names minimising (8, 64).
        QVERIFY(hints.size() >= 3);
        QVERIFY((hints[0] & 3) == 3);
        QVERIFY(!(hints[1] & 8));
        QVERIFY(!(hints[2] & 64));

        // Iconified as the manager's own command does it (ICCCM's
        // WM_CHANGE_STATE to IconicState).
        Toolkit::ErrorBox box(QStringLiteral("Veltrano"), QStringLiteral("x"), Chooser);
        WidgetTest::AllowModal allow(&box);
        QTimer::singleShot(300, &box, [&] {
            Iconify(&box);
            QTimer::singleShot(1000, &box, [&] {
                back = box.isVisible() && !box.isMinimized() &&
                       !Has(&box, "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN");
                box.button(QMessageBox::Ok)->click();
            });
        });
        box.Run();
        QVERIFY(back);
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
