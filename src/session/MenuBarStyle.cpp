// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/MenuBarStyle.h"

#include "toolkit/internal/QtWorkarounds.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>

namespace {

// An icon of the underlying style, read on first use. Every question about
// the icon (its sizes, its pixels, whether it is empty) reads it first, so
// it answers as the style's own icon does.
class DeferredStyleIcon : public QIconEngine {
public:
    DeferredStyleIcon(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QString iconName() override { return Icon().name(); }
    QIconEngine* clone() const override { return new DeferredStyleIcon(*this); }

private:
    const QIcon& Icon()
    {
        if (!read_) {
            if (style_) icon_ = style_->standardIcon(which_);
            read_ = true;
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool read_ = false;
};

}  // namespace

void MenuBarStyle::Install()
{
    // With no base given, the proxy takes the style Qt would have chosen: the
    // desktop's, or the one named by -style or QT_STYLE_OVERRIDE.
    QApplication::setStyle(new MenuBarStyle);
}

QIcon MenuBarStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                 const QWidget* widget) const
{
    if (Toolkit::QtWorkarounds::IsMenuBarExtensionIcon(which, option)) {
        return QIcon(new DeferredStyleIcon(baseStyle(), which));
    }
    return QProxyStyle::standardIcon(which, option, widget);
}

int MenuBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
