// SPDX-License-Identifier: GPL-3.0-or-later
// The report's text as this program writes it into a PDF, in place of Qt's
// writer, which spends an operator and a move on every glyph: a page's glyph
// runs become one text-showing array a run, with a correction only where a
// glyph's place differs from its advance, and each face is embedded once,
// as the subset of the glyphs the document uses, with the characters they
// stand for so that the text can be copied and searched.
#pragma once

#include "document/ReportPages.h"

#include <QByteArray>

#include <map>
#include <set>
#include <vector>

namespace Document {

class PdfText {
public:
    // `pages` set with ReportPages::Text::Glyphs.
    explicit PdfText(const ReportPages& pages);

    // False when a face cannot be embedded as TrueType (see TrueTypeFont):
    // Qt's writer must then set the text.
    bool Embeddable() const;
    int PageCount() const { return static_cast<int>(pages_.size()); }

    // A page's text as the body of a content stream object, compressed. It
    // is drawn in the report's coordinates, y downwards from the page's top
    // left, and changes nothing of the graphics state but the text's.
    const QByteArray& PageStream(int page) const;
    // The operator that turns a page `height` points tall to those
    // coordinates.
    static QByteArray Flipped(double height);

    // The fonts' objects, numbered from `first`, and the font resources that
    // name them.
    struct Fonts {
        std::map<int, QByteArray> objects;
        QByteArray resources;
        int next = 0;
    };
    Fonts FontObjects(int first) const;

private:
    std::vector<std::shared_ptr<const TrueTypeFont>> faces_;
    std::vector<std::vector<double>> widths_;  // a face's advances, as the PDF states them
    std::vector<std::set<quint32>> used_;      // a face's glyphs the pages show
    std::vector<QByteArray> pages_;            // stream objects' bodies
};

}  // namespace Document
