// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PdfText.h"

#include "document/OnCores.h"
#include "document/TrueTypeFont.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>

namespace Document {

namespace {

// A number as a PDF writes it: fixed, at most `decimals` places (up to
// three), no trailing zeros. It is rounded to a whole number of its last
// place and written as that integer with the point put in.
void AppendNumber(QByteArray& out, double value, int decimals = 2)
{
    static constexpr double Scales[] = {1, 10, 100, 1000};
    decimals = std::clamp(decimals, 0, 3);
    const double scaled = std::round(value * Scales[decimals]);
    if (!(std::abs(scaled) < 1e15)) {  // no such place or length on a page
        out += '0';
        return;
    }
    auto units = static_cast<long long>(scaled);
    if (units < 0) {
        out += '-';
        units = -units;
    }
    char digits[24];
    const int length =
        static_cast<int>(std::to_chars(digits, digits + sizeof digits, units).ptr - digits);
    const int whole = std::max(0, length - decimals);
    if (whole == 0) out += '0';
    out.append(digits, whole);
    int fraction = length - whole;
    while (fraction > 0 && digits[whole + fraction - 1] == '0') --fraction;
    if (fraction == 0) return;
    out += '.';
    out.append(decimals - (length - whole), '0');  // the zeros after the point
    out.append(digits + whole, fraction);
}

void AppendHex4(QByteArray& out, quint32 value)
{
    static const char digits[] = "0123456789ABCDEF";
    const char hex[4] = {digits[value >> 12 & 15], digits[value >> 8 & 15], digits[value >> 4 & 15],
                         digits[value & 15]};
    out.append(hex, 4);
}

QByteArray Number(qsizetype value)
{
    return QByteArray::number(value);
}

QByteArray Reference(int object)
{
    return QByteArray::number(object) + " 0 R";
}

// A stream object's body, its data deflated (qCompress's zlib stream, after
// its four bytes of length).
QByteArray Stream(const QByteArray& data, const QByteArray& entries = {})
{
    const QByteArray deflated = qCompress(data, 6).mid(4);
    return "<<\n/Length " + Number(deflated.size()) + "\n/Filter /FlateDecode\n" + entries +
           ">>\nstream\n" + deflated + "\nendstream";
}

// A name object: characters outside printable ASCII and the delimiters as
// #xx, as a PDF name spells them.
QByteArray Name(const QString& text)
{
    QByteArray name = "/";
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<uchar>(c);
        if (byte > 0x20 && byte < 0x7F && !QByteArrayView("()<>[]{}/%#").contains(c)) {
            name += c;
        } else {
            name += '#' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        }
    }
    return name;
}

// The six capitals before a subset's name, the same for the same subset.
QByteArray SubsetTag(const QString& name, const std::set<quint32>& glyphs)
{
    quint32 hash = 2166136261U;  // FNV-1a
    auto mix = [&](quint32 value) {
        for (int i = 0; i < 4; ++i) hash = (hash ^ (value >> (8 * i) & 0xFF)) * 16777619U;
    };
    for (QChar c : name) mix(c.unicode());
    for (quint32 glyph : glyphs) mix(glyph);
    QByteArray tag;
    for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
    return tag + '+';
}

// The advance widths of the glyphs used, ranges of consecutive glyphs together.
QByteArray WidthArray(const std::set<quint32>& glyphs, const std::vector<double>& widths)
{
    QByteArray array = "[";
    for (auto it = glyphs.begin(); it != glyphs.end();) {
        array += Number(*it) + " [";
        quint32 next = *it;
        for (; it != glyphs.end() && *it == next; ++it, ++next) {
            AppendNumber(array, widths[*it], 3);
            array += ' ';
        }
        array.chop(1);
        array += "]\n";
    }
    return array + "]";
}

QByteArray Utf16Hex(char32_t c)
{
    QByteArray hex;
    for (QChar unit : QString::fromUcs4(&c, 1)) AppendHex4(hex, unit.unicode());
    return hex;
}

// The character map that turns the glyph numbers shown back into text.
QByteArray ToUnicode(const std::set<quint32>& glyphs, const std::map<quint32, char32_t>& characters)
{
    std::vector<std::pair<quint32, char32_t>> pairs;
    for (quint32 glyph : glyphs) {
        const auto found = characters.find(glyph);
        if (found != characters.end()) pairs.emplace_back(glyph, found->second);
    }
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // At most a hundred entries a block.
    for (std::size_t from = 0; from < pairs.size(); from += 100) {
        const std::size_t to = std::min(pairs.size(), from + 100);
        map += Number(static_cast<qsizetype>(to - from)) + " beginbfchar\n";
        for (std::size_t i = from; i < to; ++i) {
            map += '<';
            AppendHex4(map, pairs[i].first);
            map += "> <" + Utf16Hex(pairs[i].second) + ">\n";
        }
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

QByteArray FontResource(std::size_t face)
{
    return "/VF" + Number(static_cast<qsizetype>(face));
}

// Which glyphs of each face are shown.
using Marks = std::vector<std::vector<char>>;

// The operators that show a page's runs, in coordinates with y downwards.
// Each run begins at its first glyph's place; a glyph whose place differs
// from where the previous glyph's advance brings it by more than a
// thousandth of an em gets a correction, and a glyph off the run's baseline
// begins a new array.
QByteArray PageText(const ReportPages& pages, int page,
                    const std::vector<std::vector<double>>& widths, Marks& shown)
{
    QByteArray out;
    out.reserve(64 * 1024);  // the text of a full page, about
    out += "BT\n";
    int face = -1;
    qreal size = -1;
    pages.ForEachGlyphRun(page, [&](const ReportPages::GlyphRun& run, QPointF offset) {
        const auto index = static_cast<std::size_t>(run.face);
        if (run.face != face || run.size != size) {
            face = run.face;
            size = run.size;
            out += FontResource(index) + ' ';
            AppendNumber(out, size, 3);
            out += " Tf\n";
        }
        const std::vector<double>& advance = widths[index];
        std::vector<char>& marks = shown[index];
        double startX = 0, baseline = 0, pen = 0;  // pen: from startX, in thousandths of an em
        bool open = false, inString = false;
        for (std::size_t g = 0; g < run.glyphs.size(); ++g) {
            const quint32 glyph = run.glyphs[g] < advance.size() ? run.glyphs[g] : 0;
            const QPointF at = run.positions[g] + offset;
            if (!open || std::abs(at.y() - baseline) > 0.001) {
                if (open) out += inString ? ">] TJ\n" : "] TJ\n";
                startX = at.x();
                baseline = at.y();
                pen = 0;
                out += "1 0 0 -1 ";
                AppendNumber(out, startX);
                out += ' ';
                AppendNumber(out, baseline);
                out += " Tm\n[";
                open = true;
                inString = false;
            } else {
                const double off = pen - (at.x() - startX) * 1000 / size;
                if (std::abs(off) >= 1) {
                    const double correction = std::round(off);
                    if (inString) out += '>';
                    AppendNumber(out, correction, 0);
                    pen -= correction;
                    inString = false;
                }
            }
            if (!inString) out += '<';
            inString = true;
            AppendHex4(out, glyph);
            marks[glyph] = 1;
            pen += advance[glyph];
        }
        if (open) out += inString ? ">] TJ\n" : "] TJ\n";
    });
    return out + "ET\n";
}

}  // namespace

PdfText::PdfText(const ReportPages& pages) : faces_(pages.Faces())
{
    for (const auto& face : faces_) {
        std::vector<double>& widths = widths_.emplace_back();
        for (int glyph = 0; face->Valid() && glyph < face->GlyphCount(); ++glyph)
            widths.push_back(std::round(face->Advance(static_cast<quint32>(glyph)) * 1000) / 1000);
    }
    used_.resize(faces_.size());
    if (!Embeddable()) return;
    // The pages are written and compressed on several cores; the glyphs
    // each core has shown are gathered at its end.
    pages_.resize(static_cast<std::size_t>(pages.PageCount()));
    std::mutex gathering;
    ForEachOnCores<Marks>(
        pages_.size(),
        [&](Marks& shown, std::size_t page) {
            if (shown.empty()) {
                for (const auto& widths : widths_) shown.emplace_back(widths.size());
            }
            pages_[page] = Stream(PageText(pages, static_cast<int>(page), widths_, shown));
        },
        [&](const Marks& shown) {
            const std::lock_guard lock(gathering);
            for (std::size_t face = 0; face < shown.size(); ++face) {
                for (std::size_t glyph = 0; glyph < shown[face].size(); ++glyph) {
                    if (shown[face][glyph]) used_[face].insert(static_cast<quint32>(glyph));
                }
            }
        });
}

bool PdfText::Embeddable() const
{
    for (const auto& face : faces_) {
        if (!face->Valid()) return false;
    }
    return true;
}

const QByteArray& PdfText::PageStream(int page) const
{
    return pages_[static_cast<std::size_t>(page)];
}

QByteArray PdfText::Flipped(double height)
{
    QByteArray data = "1 0 0 -1 0 ";
    AppendNumber(data, height, 3);
    return data + " cm\n";
}

PdfText::Fonts PdfText::FontObjects(int first) const
{
    Fonts fonts;
    int next = first;
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        const TrueTypeFont& face = *faces_[i];
        const std::set<quint32>& glyphs = used_[i];
        const int type0 = next++, cid = next++, descriptor = next++, file = next++,
                  toUnicode = next++;
        const QByteArray name = Name(QString::fromLatin1(SubsetTag(face.PostScriptName(), glyphs)) +
                                     face.PostScriptName());
        fonts.resources += FontResource(i) + ' ' + Reference(type0) + '\n';
        fonts.objects[type0] = "<<\n/Type /Font\n/Subtype /Type0\n/BaseFont " + name +
                               "\n/Encoding /Identity-H\n/DescendantFonts [" + Reference(cid) +
                               "]\n/ToUnicode " + Reference(toUnicode) + "\n>>";
        fonts.objects[cid] = "<<\n/Type /Font\n/Subtype /CIDFontType2\n/BaseFont " + name +
                             "\n/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                             "/Supplement 0 >>\n/FontDescriptor " +
                             Reference(descriptor) + "\n/CIDToGIDMap /Identity\n/W " +
                             WidthArray(glyphs, widths_[i]) + "\n>>";
        QByteArray box;
        for (double side : face.BoundingBox()) {
            AppendNumber(box, side, 0);
            box += ' ';
        }
        box.chop(1);
        QByteArray metrics = "/Ascent ";
        AppendNumber(metrics, face.Ascent(), 0);
        metrics += "\n/Descent ";
        AppendNumber(metrics, face.Descent(), 0);
        metrics += "\n/CapHeight ";
        AppendNumber(metrics, face.CapHeight(), 0);
        metrics += "\n/ItalicAngle ";
        AppendNumber(metrics, face.ItalicAngle(), 2);
        // Symbolic: the glyphs are named by number, not by a standard encoding.
        const int flags = 4 | (face.ItalicAngle() != 0 ? 64 : 0);
        fonts.objects[descriptor] = "<<\n/Type /FontDescriptor\n/FontName " + name + "\n/Flags " +
                                    Number(flags) + "\n/FontBBox [" + box + "]\n" + metrics +
                                    "\n/StemV 80\n/FontFile2 " + Reference(file) + "\n>>";
        const QByteArray program = face.Subset(glyphs);
        fonts.objects[file] = Stream(program, "/Length1 " + Number(program.size()) + '\n');
        fonts.objects[toUnicode] = Stream(ToUnicode(glyphs, face.Characters()));
    }
    fonts.next = next;
    return fonts;
}

}  // namespace Document
