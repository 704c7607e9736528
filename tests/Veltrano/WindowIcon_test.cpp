// The icon built into the windows is the theme's picture, pixel for pixel, in
// the sizes of title bars and task bars.
#include "Veltrano/WindowIconPixels.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

QImage BuiltIn(const WindowIconImage& image)
{
    return QImage(reinterpret_cast<const uchar*>(image.Pixels), image.Size, image.Size,
                  QImage::Format_ARGB32_Premultiplied);
}

QImage ThemePicture(int size)
{
    const QString path =
        QStringLiteral(VELTRANO_ICON_DIR "/%1x%1/org.veltrano.Veltrano.png").arg(size);
    return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(WindowIcon, HasTheTitleAndTaskBarSizes)
{
    std::vector<int> sizes;
    for (int i = 0; i < WindowIconImageCount; ++i) sizes.push_back(WindowIconImages[i].Size);
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64}));
}

TEST(WindowIcon, EverySizeIsTheThemePicture)
{
    for (int i = 0; i < WindowIconImageCount; ++i) {
        const WindowIconImage& image = WindowIconImages[i];
        SCOPED_TRACE(image.Size);
        const QImage theme = ThemePicture(image.Size);
        ASSERT_FALSE(theme.isNull());
        EXPECT_EQ(BuiltIn(image), theme);
    }
}

}  // namespace
