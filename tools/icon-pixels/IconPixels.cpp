// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the pixels of the windows' icon as C++ source, so that the program
// shows its icon without decoding a picture at start (decoding a PNG makes Qt
// scan its image-format plugins first).
//   icon-pixels OUTPUT.cpp SIZE=PNG [SIZE=PNG ...]
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "icon-pixels: %s\n", message.c_str());
    std::exit(1);
}

// The premultiplied format is the one the raster pixmaps of X11 keep, so the
// program's pixmaps take the pixels as they stand.
QImage SquareImage(int size, const QString& path)
{
    QImage image(path);
    if (image.isNull()) Fail("cannot read " + path.toStdString());
    if (image.width() != size || image.height() != size)
        Fail(path.toStdString() + " is not " + std::to_string(size) + "x" + std::to_string(size));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void WriteImage(std::FILE* out, int index, const QImage& image)
{
    std::fprintf(out, "alignas(16) const std::uint32_t Pixels%d[] = {", index);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            std::fprintf(out, "%s0x%08x,", x % 8 == 0 ? "\n    " : " ",
                         static_cast<unsigned>(row[x]));
    }
    std::fprintf(out, "\n};\n\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) Fail("usage: icon-pixels OUTPUT.cpp SIZE=PNG [SIZE=PNG ...]");
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) Fail(std::string("cannot write ") + argv[1]);
    std::fprintf(out, "// Written by icon-pixels from the icon's PNG files.\n"
                      "#include \"Veltrano/WindowIconPixels.h\"\n\nnamespace {\n\n");
    std::string table;
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        bool isNumber = false;
        const int size = equals > 0 ? argument.left(equals).toInt(&isNumber) : 0;
        if (!isNumber || size <= 0) Fail("expected SIZE=PNG, got " + argument.toStdString());
        WriteImage(out, i - 2, SquareImage(size, argument.mid(equals + 1)));
        table += "    {" + std::to_string(size) + ", Pixels" + std::to_string(i - 2) + "},\n";
    }
    std::fprintf(out,
                 "} // namespace\n\nconst WindowIconImage WindowIconImages[] = {\n%s};\n"
                 "const int WindowIconImageCount = %d;\n",
                 table.c_str(), argc - 2);
    if (std::fclose(out) != 0) Fail(std::string("cannot write ") + argv[1]);
    return 0;
}
