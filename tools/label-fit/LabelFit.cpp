// SPDX-License-Identifier: GPL-3.0-or-later
// Fits the window font to the layouts: every label of the six windows stores
// the size its caption had in the font the layouts were made with, so a
// candidate font is as good as the sizes it gives those captions. Creates the
// windows hidden (a label keeps its stored box until it is first polished),
// measures every stored caption in each candidate, and prints the best
// candidates, then the error of every label in the best one.
//
//   label-fit [--family NAME]... [--sizes A-B] [--stretch A-B] [--spacing A,B,...]
//             [--word-spacing A,B,...] [--show N]
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "toolkit/Toolkit.h"
#include "toolkit/WordWrap.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

// A label as its layout stores it.
struct StoredLabel {
    QString window;
    QString name;  // its place in the window, for the report
    QString caption;
    QRect box;
    int designHeight = 11;  // its font's character height in pixels
    bool wordWrap = false;
};

// A panel's lines must each fit its stored width.
struct StoredPanel {
    QString window;
    QStringList lines;
    int width = 0;
};

struct Candidate {
    QString family;
    int pixelSize = 11;
    int stretch = 100;
    double spacing = 0;      // extra pixels after each character
    double wordSpacing = 0;  // and after each blank
};

struct LabelError {
    const StoredLabel* label;
    int width = 0, height = 0;  // the sizes the candidate gives
    int lines = 0, storedLines = 0;
    int Off() const
    {
        return std::max(std::abs(width - label->box.width()),
                        std::abs(height - label->box.height()));
    }
};

struct Score {
    Candidate candidate;
    int within = 0;  // labels within the tolerance and on their stored number of lines
    int worst = 0;
    double meanOff = 0;
    int panelLinesTooWide = 0;
    std::vector<LabelError> errors;
};

constexpr int Tolerance = 3;

QFont FontOf(const Candidate& c, int designHeight)
{
    QFont font(c.family);
    font.setStyleHint(QFont::SansSerif);
    (void)designHeight;
    font.setPixelSize(c.pixelSize);
    font.setStretch(c.stretch);
    font.setLetterSpacing(QFont::AbsoluteSpacing, c.spacing);
    font.setWordSpacing(c.wordSpacing);
    font.setKerning(true);
    return font;
}

// The label's own wrapping: words while their advance fits the stored width.
QStringList Wrap(const QString& text, int width, const QFontMetrics& metrics)
{
    return Toolkit::WrapAtBlanks(
        text, width, [&metrics](const QString& line) { return metrics.horizontalAdvance(line); });
}

// The design font's lines: 13 pixels at 11, 16 at 13, 20 at 16 (the character
// height and a quarter of it for the leading, rounded down).
int LineHeightFor(int designHeight)
{
    return designHeight + designHeight / 4;
}

Score Measure(const Candidate& c, const std::vector<StoredLabel>& labels,
              const std::vector<StoredPanel>& panels)
{
    Score score{c, 0, 0, 0, 0, {}};
    double total = 0;
    for (const StoredLabel& label : labels) {
        const QFontMetrics metrics(FontOf(c, label.designHeight));
        const int lineHeight = LineHeightFor(label.designHeight);
        LabelError e{&label};
        e.storedLines = std::max(1, int(std::lround(double(label.box.height()) / lineHeight)));
        if (label.wordWrap) {
            const QStringList lines = Wrap(label.caption, label.box.width(), metrics);
            e.width = label.box.width();
            for (const QString& line : lines)
                e.width = std::max(e.width, metrics.horizontalAdvance(line));
            e.lines = int(lines.size());
        } else {
            e.width = metrics.horizontalAdvance(label.caption);
            e.lines = 1;
        }
        e.height = lineHeight * e.lines;
        const int off = e.Off();
        if (off <= Tolerance && e.lines == e.storedLines) ++score.within;
        score.worst = std::max(score.worst, off);
        total += off;
        score.errors.push_back(e);
    }
    score.meanOff = labels.empty() ? 0 : total / double(labels.size());
    // The panel lays out its text two pixels narrower (its document margin).
    for (const StoredPanel& panel : panels) {
        const QFontMetrics metrics(FontOf(c, 11));
        for (const QString& line : panel.lines)
            if (metrics.horizontalAdvance(line) > panel.width - 2) ++score.panelLinesTooWide;
    }
    return score;
}

bool Better(const Score& a, const Score& b)
{
    if (a.within != b.within) return a.within > b.within;
    if (a.panelLinesTooWide != b.panelLinesTooWide)
        return a.panelLinesTooWide < b.panelLinesTooWide;
    if (a.worst != b.worst) return a.worst < b.worst;
    return a.meanOff < b.meanOff;
}

void Collect(Toolkit::TForm* form, std::vector<StoredLabel>& labels,
             std::vector<StoredPanel>& panels)
{
    const QString window = QString::fromStdString(form->Caption());
    int index = 0;
    for (QObject* child : form->findChildren<QObject*>()) {
        if (auto* label = dynamic_cast<Toolkit::TLabel*>(child)) {
            ++index;
            if (label->text().isEmpty()) continue;  // no stored caption
            const int pixels = label->font().pixelSize();
            labels.push_back({window, QStringLiteral("label %1").arg(index), label->text(),
                              label->geometry(), pixels > 0 ? pixels : 11, label->WordWrap()});
        } else if (auto* panel = dynamic_cast<Toolkit::TRichEdit*>(child)) {
            panels.push_back(
                {window, panel->toPlainText().split(QLatin1Char('\n')), panel->geometry().width()});
        }
    }
}

std::pair<int, int> Range(const char* text)
{
    int a = 0, b = 0;
    if (std::sscanf(text, "%d-%d", &a, &b) == 2) return {a, b};
    a = std::atoi(text);
    return {a, a};
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList families;
    std::pair<int, int> sizes{10, 12}, stretches{90, 110};
    std::vector<double> spacings{-0.5, -0.25, 0, 0.25, 0.5}, wordSpacings{0};
    int show = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--family")
            families << QString::fromLocal8Bit(argv[i + 1]);
        else if (option == "--sizes")
            sizes = Range(argv[i + 1]);
        else if (option == "--stretch")
            stretches = Range(argv[i + 1]);
        else if (option == "--show")
            show = std::atoi(argv[i + 1]);
        else if (option == "--spacing" || option == "--word-spacing") {
            std::vector<double>& list = option == "--spacing" ? spacings : wordSpacings;
            list.clear();
            for (const QString& s : QString::fromLocal8Bit(argv[i + 1]).split(QLatin1Char(',')))
                list.push_back(s.toDouble());
        } else {
            std::fprintf(stderr, "label-fit: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (families.isEmpty())
        families << QStringLiteral("Liberation Sans") << QStringLiteral("Liberation Sans Narrow")
                 << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans Condensed")
                 << QStringLiteral("Nimbus Sans") << QStringLiteral("Nimbus Sans Narrow");

    Toolkit::TApplication application(argc, argv);
    Toolkit::Application->CreateForm(Form1);
    Toolkit::Application->CreateForm(Form2);
    Toolkit::Application->CreateForm(Form3);
    Toolkit::Application->CreateForm(Form4);
    Toolkit::Application->CreateForm(Form5);
    Toolkit::Application->CreateForm(Form6);
    std::vector<StoredLabel> labels;
    std::vector<StoredPanel> panels;
    for (Toolkit::TForm* form :
         std::initializer_list<Toolkit::TForm*>{Form1, Form2, Form3, Form4, Form5, Form6})
        Collect(form, labels, panels);
    std::printf("%zu labels with a stored caption, %zu panels\n", labels.size(), panels.size());

    // Each character height of the layouts is fitted on its own labels: the
    // design font was drawn anew for every size, not scaled.
    std::map<int, std::vector<StoredLabel>> groups;
    for (const StoredLabel& label : labels) groups[label.designHeight].push_back(label);
    int worst = 0, within = 0;
    for (const auto& [designHeight, group] : groups) {
        const std::vector<StoredPanel> none;
        const std::vector<StoredPanel>& groupPanels = designHeight == 11 ? panels : none;
        std::vector<Score> scores;
        const int base = designHeight - 11;
        for (const QString& family : families)
            for (int size = sizes.first + base; size <= sizes.second + base; ++size)
                for (int stretch = stretches.first; stretch <= stretches.second; ++stretch)
                    for (double spacing : spacings)
                        for (double wordSpacing : wordSpacings)
                            scores.push_back(Measure({family, size, stretch, spacing, wordSpacing},
                                                     group, groupPanels));
        std::sort(scores.begin(), scores.end(), Better);
        if (scores.empty()) return 1;

        std::printf("\n== %zu labels of character height %d (lines of %d px)\n", group.size(),
                    designHeight, LineHeightFor(designHeight));
        std::printf("%-24s %4s %7s %7s %5s  %6s %5s %6s %s\n", "family", "px", "stretch", "spacing",
                    "word", "within", "worst", "mean", "panel lines too wide");
        for (int i = 0; i < show && i < int(scores.size()); ++i) {
            const Score& s = scores[i];
            std::printf("%-24s %4d %7d %7.3f %5.2f  %6d %5d %6.2f %d\n",
                        qPrintable(s.candidate.family), s.candidate.pixelSize, s.candidate.stretch,
                        s.candidate.spacing, s.candidate.wordSpacing, s.within, s.worst, s.meanOff,
                        s.panelLinesTooWide);
        }
        const Score& best = scores.front();
        std::printf("labels off by more than %d px, or on other lines, in the best candidate:\n",
                    Tolerance);
        for (const LabelError& e : best.errors) {
            if (e.Off() <= Tolerance && e.lines == e.storedLines) continue;
            std::printf("   %-36s %-9s %3dx%-3d -> %3dx%-3d lines %d/%d  %s\n",
                        qPrintable(e.label->window.left(36)), qPrintable(e.label->name),
                        e.label->box.width(), e.label->box.height(), e.width, e.height,
                        e.storedLines, e.lines, qPrintable(e.label->caption.left(40)));
        }
        worst = std::max(worst, best.worst);
        within += best.within;
    }
    std::printf("\nworst difference %d px; %d of %zu labels within %d px on their stored lines\n",
                worst, within, labels.size(), Tolerance);
    return 0;
}
