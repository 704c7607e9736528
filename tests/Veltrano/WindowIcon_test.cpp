// SPDX-License-Identifier: GPL-3.0-or-later
// The icon the windows carry is the theme's picture, pixel for pixel, in the
// sizes of title bars and task bars: as the program builds it, and as its
// main window hands it to an X server's window managers and task bars.
#include "Veltrano/WindowIcon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

// Last: Xlib's macros (Bool, None, Status ...) would rename what the headers
// above declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

const std::vector<int> TitleAndTaskBarSizes = {16, 24, 32, 48, 64};

QImage ThemePicture(int size)
{
    return QImage(QStringLiteral(VELTRANO_ICON_DIR "/%1x%1/org.veltrano.Veltrano.png").arg(size));
}

// How many pixels differ once both pictures are in one format; the size too
// must agree.
int DifferingPixels(const QImage& actual, const QImage& expected, QImage::Format format)
{
    if (actual.size() != expected.size()) return -1;
    const QImage a = actual.convertToFormat(format), b = expected.convertToFormat(format);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

TEST(WindowIcon, HasTheTitleAndTaskBarSizes)
{
    std::vector<int> sizes;
    for (const QSize& size : WindowIcon().availableSizes()) {
        EXPECT_EQ(size.width(), size.height());
        sizes.push_back(size.width());
    }
    EXPECT_EQ(sizes, TitleAndTaskBarSizes);
}

TEST(WindowIcon, EverySizeIsTheThemePicture)
{
    const QIcon icon = WindowIcon();
    for (int size : TitleAndTaskBarSizes) {
        SCOPED_TRACE(size);
        const QImage theme = ThemePicture(size);
        ASSERT_FALSE(theme.isNull());
        // The pixels are kept premultiplied, as the theme's picture is once
        // decoded for the screen; compared so, nothing is lost to rounding.
        const QImage shown = icon.pixmap(QSize(size, size), 1.0).toImage();
        EXPECT_EQ(DifferingPixels(shown, theme, QImage::Format_ARGB32_Premultiplied), 0);
    }
}

// ---- The program on an X server of its own ------------------------------------

// Xvfb on a display it picks itself, ended with the test.
class PrivateXServer {
public:
    PrivateXServer()
    {
        // -displayfd 1: the server writes its display number once it accepts
        // clients.
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"),
                       QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1280x1024x24")});
        if (!server_.waitForStarted(10000)) return;
        while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {}
        if (server_.canReadLine())
            display_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine()).trimmed();
    }
    ~PrivateXServer()
    {
        server_.terminate();
        server_.waitForFinished(5000);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    QString Name() const { return display_; }  // empty when it did not start

private:
    QProcess server_;
    QString display_;
};

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, CloseDisplay>;

// The pictures a window hands to window managers, as _NET_WM_ICON holds
// them: width, height, then that many ARGB pixels, one picture after another.
std::vector<QImage> NetWmIcons(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    std::vector<QImage> icons;
    if (XGetWindowProperty(display, window, property, 0, 1 << 24, False, XA_CARDINAL, &type,
                           &format, &count, &remaining, &data) != Success)
        return icons;
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; format == 32 && i + 2 <= count;) {
        const auto width = static_cast<int>(items[i]), height = static_cast<int>(items[i + 1]);
        i += 2;
        if (width <= 0 || height <= 0 || count - i < static_cast<unsigned long>(width) * height)
            break;
        QImage icon(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                icon.setPixel(x, y, static_cast<QRgb>(items[i++] & 0xFFFFFFFFu));
        icons.push_back(icon);
    }
    if (data != nullptr) XFree(data);
    return icons;
}

// The icons of the first shown top-level window that has any.
std::vector<QImage> ShownWindowIcons(Display* display)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<QImage> icons;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return icons;
    for (unsigned int i = 0; i < count && icons.empty(); ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            icons = NetWmIcons(display, children[i]);
    }
    if (children != nullptr) XFree(children);
    return icons;
}

TEST(WindowIcon, TheProgramsMainWindowCarriesIt)
{
    PrivateXServer server;
    ASSERT_FALSE(server.Name().isEmpty()) << "Xvfb did not start (Debian package xvfb)";
    const DisplayConnection display(XOpenDisplay(qPrintable(server.Name())));
    ASSERT_TRUE(display);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.Name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(VELTRANO_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    std::vector<QImage> icons;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (icons.empty() && program.state() == QProcess::Running &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        icons = ShownWindowIcons(display.get());
    }
    program.terminate();
    program.waitForFinished(10000);
    ASSERT_FALSE(icons.empty()) << "the program showed no window with an icon";

    std::vector<int> sizes;
    for (const QImage& icon : icons) sizes.push_back(icon.width());
    EXPECT_EQ(sizes, TitleAndTaskBarSizes);
    for (const QImage& icon : icons) {
        SCOPED_TRACE(icon.width());
        // The X property holds straight (not premultiplied) colours, turned
        // back from the premultiplied pixels; the theme's picture goes the
        // same way to be compared bit for bit.
        const QImage theme = ThemePicture(icon.width())
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                 .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(theme.isNull());
        EXPECT_EQ(DifferingPixels(icon, theme, QImage::Format_ARGB32), 0);
    }
}

}  // namespace

// Pixmaps need the application object. It is made only when the tests run:
// listing them (as the build does) needs neither it nor a platform.
class GuiApplication : public ::testing::Environment {
public:
    GuiApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {}
    void SetUp() override { application_ = std::make_unique<QGuiApplication>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QGuiApplication> application_;
};

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GuiApplication(argc, argv));
    return RUN_ALL_TESTS();
}
