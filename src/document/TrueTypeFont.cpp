// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/TrueTypeFont.h"

#include <QRawFont>

#include <bit>
#include <cmath>
#include <vector>

namespace Document {

namespace {

// The tables a PDF reader needs of an embedded TrueType face: outlines, their
// places, metrics, and the hinting programs the outlines may call.
constexpr const char* EmbeddedTables[] = {"cvt ", "fpgm", "glyf", "head", "hhea",
                                          "hmtx", "loca", "maxp", "prep"};

// A read that runs past either end gives 0 instead of failing. The parsing below leans on this: a
// short table yields zeros, and S16 and U32 inherit the rule.
quint32 U16(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size()) return 0;
    const auto* p = reinterpret_cast<const uchar*>(data.constData()) + at;
    return quint32(p[0]) << 8 | p[1];
}

qint32 S16(const QByteArray& data, qsizetype at)
{
    // Narrowed to 16 bits first so that the top bit becomes the sign: 0xFFFE reads as -2, not
    // 65534.
    return static_cast<qint16>(static_cast<quint16>(U16(data, at)));
}

quint32 U32(const QByteArray& data, qsizetype at)
{
    return U16(data, at) << 16 | U16(data, at + 2);
}

void PutU16(QByteArray& data, qsizetype at, quint32 value)
{
    // Overwrites in place, so both bytes must already exist; the Append functions are the ones
    // that grow the data.
    data[at] = static_cast<char>(value >> 8 & 0xFF);
    data[at + 1] = static_cast<char>(value & 0xFF);
}

void PutU32(QByteArray& data, qsizetype at, quint32 value)
{
    PutU16(data, at, value >> 16);
    PutU16(data, at + 2, value & 0xFFFF);
}

void AppendU16(QByteArray& data, quint32 value)
{
    data.append(static_cast<char>(value >> 8 & 0xFF)).append(static_cast<char>(value & 0xFF));
}

void AppendU32(QByteArray& data, quint32 value)
{
    AppendU16(data, value >> 16);
    AppendU16(data, value & 0xFFFF);
}

void PadToFour(QByteArray& data)
{
    while (data.size() % 4 != 0) data.append('\0');
}

// The sum of a table's big-endian 32-bit words, its end padded with zeros.
quint32 CheckSum(QByteArray data)
{
    // `data` is a copy, so the padding never reaches the caller's table. Five bytes are summed as
    // two words, the second with three zero bytes; the sum wraps at 32 bits, as the format defines
    // it.
    PadToFour(data);
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4) sum += U32(data, at);
    return sum;
}

QString WithoutBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

// The glyphs a composite glyph is made of.
std::vector<quint32> Components(const QByteArray& glyph)
{
    std::vector<quint32> components;
    // A glyph starts with a ten-byte header whose first field is the contour count; a negative
    // count marks a composite. Simple and empty glyphs have no components.
    if (glyph.size() < 10 || S16(glyph, 0) >= 0) return components;
    constexpr quint32 ArgsAreWords = 0x0001, HasScale = 0x0008, MoreComponents = 0x0020,
                      HasXYScale = 0x0040, HasTwoByTwo = 0x0080;
    qsizetype at = 10;
    // Set only to enter the loop; from then on each record's own flags tell whether another
    // follows. The size test ends the walk in a truncated glyph.
    quint32 flags = MoreComponents;
    while (flags & MoreComponents && at + 4 <= glyph.size()) {
        flags = U16(glyph, at);
        components.push_back(U16(glyph, at + 2));
        // Records vary in length: flags and glyph number take 4 bytes, the two arguments 4 or 2,
        // and a scale 2, 4 or 8. Word arguments with a single scale make 4 + 4 + 2 = 10 bytes to
        // the next record.
        at += 4 + (flags & ArgsAreWords ? 4 : 2);
        if (flags & HasScale)
            at += 2;
        else if (flags & HasXYScale)
            at += 4;
        else if (flags & HasTwoByTwo)
            at += 8;
    }
    return components;
}

}  // namespace

TrueTypeFont::TrueTypeFont(const QRawFont& font)
{
    for (const char* tag : EmbeddedTables) {
        const QByteArray table = font.fontTable(tag);
        if (!table.isEmpty()) tables_[tag] = table;
    }
    // These three are read for the character map, the weight, the cap height and the italic angle.
    // They are not among EmbeddedTables, so Subset() does not write them out.
    tables_["cmap"] = font.fontTable("cmap");
    tables_["OS/2"] = font.fontTable("OS/2");
    tables_["post"] = font.fontTable("post");
    name_ = WithoutBlanks(font.familyName()) + QLatin1Char('-') + WithoutBlanks(font.styleName());
    // The bytes of `head` tell apart faces that share family, style and weight but come from
    // different font files.
    key_ = name_.toUtf8() + '/' + QByteArray::number(font.weight()) + '/' +
           QByteArray::number(static_cast<int>(font.style())) + '/' + Table("head");

    const QByteArray& head = Table("head");
    const QByteArray& hhea = Table("hhea");
    const QByteArray& maxp = Table("maxp");
    // The sizes cover the furthest fields read next: `head` at 50, `hhea` at 34, `maxp` at 4.
    // Every early return leaves valid_ false.
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6) return;
    unitsPerEm_ = static_cast<int>(U16(head, 18));
    longOffsets_ = S16(head, 50) == 1;
    glyphCount_ = static_cast<int>(U16(maxp, 4));
    metricCount_ = static_cast<int>(U16(hhea, 34));
    // One offset more than there are glyphs, because a glyph ends where the next one starts.
    const qsizetype locaSize = qsizetype(glyphCount_ + 1) * (longOffsets_ ? 4 : 2);
    // Advance() relies on at least one metric being there, and Subset() on a whole `loca`. A CFF
    // face has no `glyf` and stops here.
    if (unitsPerEm_ <= 0 || glyphCount_ <= 0 || metricCount_ <= 0 || metricCount_ > glyphCount_ ||
        Table("loca").size() < locaSize || Table("glyf").isEmpty() ||
        Table("hmtx").size() < 4 * metricCount_) {
        return;
    }
    // A style the engine makes up: bold asked of a face lighter than
    // semibold, italic of an upright one.
    const QByteArray& os2 = Table("OS/2");
    // The weight class decides where OS/2 has it; otherwise the bold bit of `head` does.
    const bool boldFace = os2.size() >= 6 ? U16(os2, 4) >= 600 : (U16(head, 44) & 1) != 0;
    const bool italicFace = (U16(head, 44) & 2) != 0 || ItalicAngle() != 0;
    if (font.weight() >= QFont::DemiBold && !boldFace) return;
    if (font.style() != QFont::StyleNormal && !italicFace) return;
    valid_ = true;
}

const QByteArray& TrueTypeFont::Table(const char* tag) const
{
    // Static, so that the reference returned for a missing table stays good after the call.
    static const QByteArray none;
    const auto found = tables_.find(QByteArray(tag));
    return found == tables_.end() ? none : found->second;
}

double TrueTypeFont::Scaled(double fontUnits) const
{
    // With 2048 units to the em, 1024 units give 500.
    return fontUnits * 1000.0 / unitsPerEm_;
}

double TrueTypeFont::Advance(quint32 glyph) const
{
    // Glyphs past the last metric share its advance, as `hmtx` is laid out: with 3 metrics, glyph
    // 7 reads metric 2, at byte 8.
    const int metric = std::min(static_cast<int>(glyph), metricCount_ - 1);
    return Scaled(U16(Table("hmtx"), 4 * qsizetype(metric)));
}

double TrueTypeFont::Ascent() const
{
    return Scaled(S16(Table("hhea"), 4));
}

double TrueTypeFont::Descent() const
{
    return Scaled(S16(Table("hhea"), 6));
}

double TrueTypeFont::CapHeight() const
{
    const QByteArray& os2 = Table("OS/2");
    // The cap height is in the table from its version 2.
    if (os2.size() >= 90 && U16(os2, 0) >= 2) return Scaled(S16(os2, 88));
    // Without a cap height in the face, the ascent stands in for it.
    return Ascent();
}

double TrueTypeFont::ItalicAngle() const
{
    const QByteArray& post = Table("post");
    if (post.size() < 8) return 0;
    // A signed 16.16 fixed-point number of degrees: 0xFFF40000 is -12, a face leaning to the
    // right.
    return static_cast<qint32>(U32(post, 4)) / 65536.0;
}

std::array<double, 4> TrueTypeFont::BoundingBox() const
{
    const QByteArray& head = Table("head");
    return {Scaled(S16(head, 36)), Scaled(S16(head, 38)), Scaled(S16(head, 40)),
            Scaled(S16(head, 42))};
}

std::map<quint32, char32_t> TrueTypeFont::Characters() const
{
    std::map<quint32, char32_t> characters;
    const QByteArray& cmap = Table("cmap");
    // The Unicode subtables: the full repertoire (format 12) if there is
    // one, else the Basic Multilingual Plane (format 4).
    qsizetype format12 = -1, format4 = -1;
    const quint32 count = U16(cmap, 2);
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype record = 4 + 8 * qsizetype(i);
        const quint32 platform = U16(cmap, record), encoding = U16(cmap, record + 2);
        const qsizetype at = U32(cmap, record + 4);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode) continue;
        // The first subtable of each format is kept; later ones do not replace it.
        if (U16(cmap, at) == 12 && format12 < 0) format12 = at;
        if (U16(cmap, at) == 4 && format4 < 0) format4 = at;
    }
    auto add = [&](char32_t c, quint32 glyph) {
        // emplace leaves an existing entry alone, so with characters coming in rising order the
        // lowest one stays. Glyph 0 stands for a missing character and is left out.
        if (glyph != 0 && glyph < quint32(glyphCount_)) characters.emplace(glyph, c);
    };
    if (format12 >= 0) {
        const quint32 groups = U32(cmap, format12 + 12);
        // The size test stops at the end of the table, whatever number of groups it declares.
        for (quint32 g = 0; g < groups && format12 + 16 + 12 * qsizetype(g + 1) <= cmap.size();
             ++g) {
            const qsizetype at = format12 + 16 + 12 * qsizetype(g);
            const quint32 first = U32(cmap, at),
                          last = std::min<quint32>(U32(cmap, at + 4), 0x10FFFF);
            for (quint32 c = first; c <= last && c >= first; ++c)
                add(c, U32(cmap, at + 8) + (c - first));
        }
        return characters;
    }
    if (format4 < 0) return characters;
    const qsizetype segments = U16(cmap, format4 + 6) / 2;
    // The four arrays follow one another, with two bytes of padding after the ends. For 3 segments
    // they start at 14, 22, 28 and 34 from the subtable.
    const qsizetype ends = format4 + 14, starts = ends + 2 * segments + 2,
                    deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
    for (qsizetype s = 0; s < segments; ++s) {
        const quint32 first = U16(cmap, starts + 2 * s), last = U16(cmap, ends + 2 * s);
        const quint32 delta = U16(cmap, deltas + 2 * s);
        const quint32 range = U16(cmap, ranges + 2 * s);
        for (quint32 c = first; c <= last && c != 0xFFFF; ++c) {
            quint32 glyph = 0;
            if (range == 0) {
                // The sum wraps at 16 bits, which is how a delta can lower a number: 0x41 + 0xFFE3
                // gives glyph 0x24.
                glyph = (c + delta) & 0xFFFF;
            } else {
                // The range offset counts bytes from its own place in the array, hence the `ranges
                // + 2 * s` in the sum. A 0 found there means no glyph and must not have the delta
                // added.
                glyph = U16(cmap, ranges + 2 * s + range + 2 * qsizetype(c - first));
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
            add(c, glyph);
        }
    }
    return characters;
}

QByteArray TrueTypeFont::Subset(const std::set<quint32>& glyphs) const
{
    const QByteArray& loca = Table("loca");
    const QByteArray& glyf = Table("glyf");
    auto place = [&](quint32 glyph) -> qsizetype {
        const qsizetype at = qsizetype(glyph);
        // Short offsets are stored halved. The result is held to the size of `glyf`, so outline()
        // cannot reach past it.
        const qsizetype offset =
            longOffsets_ ? U32(loca, 4 * at) : 2 * qsizetype(U16(loca, 2 * at));
        return std::min(offset, glyf.size());
    };
    auto outline = [&](quint32 glyph) {
        const qsizetype from = place(glyph), to = place(glyph + 1);
        return to > from ? glyf.mid(from, to - from) : QByteArray();
    };
    // The glyphs asked for, glyph 0, and what composites are built from.
    std::set<quint32> kept = {0};
    std::vector<quint32> pending(glyphs.begin(), glyphs.end());
    while (!pending.empty()) {
        const quint32 glyph = pending.back();
        pending.pop_back();
        // insert() reports a glyph already kept, so shared components are expanded once and a
        // circle of references ends.
        if (glyph >= quint32(glyphCount_) || !kept.insert(glyph).second) continue;
        for (quint32 component : Components(outline(glyph))) pending.push_back(component);
    }

    QByteArray newGlyf, newLoca;
    for (quint32 glyph = 0; glyph < quint32(glyphCount_); ++glyph) {
        // Every glyph gets an offset, kept or not, which preserves the numbering. If glyph 0 takes
        // 20 bytes and glyph 1 is dropped, the offsets run 0, 20, 20: glyph 1 is empty.
        AppendU32(newLoca, static_cast<quint32>(newGlyf.size()));
        if (kept.count(glyph)) {
            newGlyf += outline(glyph);
            PadToFour(newGlyf);
        }
    }
    // The closing offset, where the last glyph ends.
    AppendU32(newLoca, static_cast<quint32>(newGlyf.size()));

    // The map sorts by tag, the order the table directory needs, and both loops below walk it
    // alike, so offsets and data agree.
    std::map<QByteArray, QByteArray> tables;
    for (const char* tag : EmbeddedTables) {
        if (!Table(tag).isEmpty()) tables[tag] = Table(tag);
    }
    tables["glyf"] = newGlyf;
    tables["loca"] = newLoca;
    QByteArray& head = tables["head"];
    // Must be zero before the sums are taken, since the sums of `head` and of the file are defined
    // with this field at 0.
    PutU32(head, 8, 0);   // the whole file's check sum, set below
    PutU16(head, 50, 1);  // offsets of 32 bits

    const auto count = static_cast<quint32>(tables.size());
    // The directory's binary search fields: 9 tables give a power of 8, so 128, 3 and 16 are
    // written.
    const quint32 power = std::bit_floor(count);
    QByteArray font;
    AppendU32(font, 0x00010000);
    AppendU16(font, count);
    AppendU16(font, power * 16);
    AppendU16(font, static_cast<quint32>(std::countr_zero(power)));
    AppendU16(font, count * 16 - power * 16);
    quint32 offset = 12 + 16 * count;
    qsizetype headOffset = 0;
    for (const auto& [tag, data] : tables) {
        font += tag;
        AppendU32(font, CheckSum(data));
        AppendU32(font, offset);
        AppendU32(font, static_cast<quint32>(data.size()));
        if (tag == "head") headOffset = offset;
        // The directory states the true length, but the next table starts at a multiple of four,
        // matching the padding written below.
        offset += static_cast<quint32>((data.size() + 3) / 4 * 4);
    }
    for (const auto& [tag, data] : tables) {
        font += data;
        PadToFour(font);
    }
    // Comes last, as it sums the finished file; the field then brings the whole file's sum to
    // 0xB1B0AFBA.
    PutU32(font, headOffset + 8, 0xB1B0AFBA - CheckSum(font));
    return font;
}

}  // namespace Document
