#include "toolkit/Toolkit.h"

#include "numbers/LocaleSeparator.h"
#include "numbers/Numbers.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Toolkit {

TApplication* Application = nullptr;

namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToStdString(const QString& text)
{
    return text.toStdString();
}

// Reported for an error that is not a std::exception.
const std::runtime_error& UnknownError()
{
    static const std::runtime_error error("Unknown exception");
    return error;
}

void ReportOrRethrow(const std::function<void()>& handler)
{
    if (Application != nullptr) {
        Application->Guard(handler);
    } else {
        handler();
    }
}

constexpr int ModalResultCancel = 2;

// The window that has the keyboard focus; Qt's widget side can lag behind the
// platform's focus window for a moment after a popup closes.
QWidget* ActiveWindow()
{
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWindow* focused = QGuiApplication::focusWindow();
    if (focused == nullptr) return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() == focused) return window;
    }
    return nullptr;
}

// The numbers module's errors carry their whole message, which can hold a NUL
// (a typed text); what() ends there.
std::string MessageOf(const std::exception& error)
{
    if (const auto* numbers = dynamic_cast<const Numbers::Exception*>(&error))
        return numbers->Message();
    return error.what();
}

// The box grows with its text; a text too long for half the screen is shown
// in a scrolled panel of that size instead, wrapped anywhere, so that the box
// and its OK button stay on the screen.
void KeepWithinScreen(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    QScreen* screen = box.screen();
    if (label == nullptr || grid == nullptr || screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const int width = std::min(available.width() * 3 / 5, 800);
    const int height = available.height() / 2;
    const QRect needed = QFontMetrics(label->font())
                             .boundingRect(QRect(0, 0, width, std::numeric_limits<int>::max() / 4),
                                           Qt::TextWrapAnywhere, box.text());
    if (needed.height() <= height) return;

    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    label->hide();
    auto* panel = new QPlainTextEdit(&box);
    panel->setPlainText(box.text());
    panel->setReadOnly(true);
    panel->setFocusPolicy(Qt::NoFocus);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->viewport()->setBackgroundRole(QPalette::Window);
    panel->setFixedSize(width, height);
    grid->addWidget(panel, row, column, rowSpan, columnSpan);
}

// The advances of texts in one font and the height of its lines. Shaping a
// text is the costliest part of sizing a label, and the same texts come back
// again and again: placeholders and column numbers in every window, and the
// lines of a wrapped caption once more after its words were fitted.
class FontMeasures {
public:
    explicit FontMeasures(const QFont& font)
        : font_(font), metrics_(font), lineHeight_(metrics_.height())
    {}

    bool Measures(const QFont& font) const { return font_ == font; }
    int LineHeight() const { return lineHeight_; }

    int Advance(const QString& text)
    {
        if (const auto known = advances_.constFind(text); known != advances_.cend()) return *known;
        const int advance = metrics_.horizontalAdvance(text);
        // Results shown over a long session would otherwise pile up.
        if (advances_.size() >= MaxKept) advances_.clear();
        advances_.insert(text, advance);
        return advance;
    }

private:
    static constexpr qsizetype MaxKept = 4096;
    QFont font_;
    QFontMetrics metrics_;
    int lineHeight_;
    QHash<QString, int> advances_;
};

// Every font's measures, kept by the application object while it lives.
class SharedFontMeasures {
public:
    // Null for a font sized in points, whose pixels depend on the screen.
    FontMeasures* For(const QFont& font)
    {
        if (font.pixelSize() <= 0) return nullptr;
        for (const auto& measures : fonts_)
            if (measures->Measures(font)) return measures.get();
        return fonts_.emplace_back(std::make_unique<FontMeasures>(font)).get();
    }
    // Installed or removed fonts can change any advance.
    void Forget() { fonts_.clear(); }

private:
    std::vector<std::unique_ptr<FontMeasures>> fonts_;
};

SharedFontMeasures* sharedFontMeasures = nullptr;

// The measures of a label's font: those every label in that font shares, or
// its own when there are none to share.
class MeasuresOf {
public:
    explicit MeasuresOf(const QFont& font)
        : shared_(sharedFontMeasures ? sharedFontMeasures->For(font) : nullptr)
    {
        if (shared_ == nullptr) own_.emplace(font);
    }
    FontMeasures* operator->() { return shared_ ? shared_ : &*own_; }

private:
    FontMeasures* shared_;
    std::optional<FontMeasures> own_;
};

}  // namespace

namespace {

// Of the sans-serifs with Cyrillic in Debian, Liberation Sans comes closest to
// the widths of the layouts' captions at 11 and 16 pixels (within a pixel or
// two); the condensed DejaVu is nearly as close where it is missing. The font
// names the one family installed: each further family of a font is one more
// fontconfig search when the font is first used, a millisecond at start.
QString WindowFontFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString family :
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed"),
          QStringLiteral("DejaVu Sans")}) {
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    }
    return QStringLiteral("Sans Serif");
}

}  // namespace

QFont WindowFont(int pixelHeight)
{
    static const QString family = WindowFontFamily();
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

// ---- TLabel ----------------------------------------------------------------------

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

std::string TLabel::Caption() const
{
    return ToStdString(text());
}

void TLabel::SetCaption(std::string_view caption)
{
    setText(ToQString(caption));
    AdjustSize();
}

void TLabel::SetWordWrap(bool on)
{
    wordWrap_ = on;
    setWordWrap(on);
    AdjustSize();
}

bool TLabel::WordWrap() const
{
    return wordWrap_;
}

void TLabel::SetStoredGeometry(int left, int top, int width, int height)
{
    storedWidth_ = width;
    storedHeight_ = height;
    setGeometry(left, top, width, height);
    AdjustSize();
}

bool TLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish && sizePending_) AdjustSize();
    return handled;
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) AdjustSize();
}

// Wrapping breaks at blanks, a line taking words while their advance fits the
// stored width; a word wider than that stands on a line of its own. Qt's own
// wrapping also counts the overhang of the last glyph and would break
// captions that fit.
QStringList TLabel::WrappedLines() const
{
    MeasuresOf metrics(font());
    QStringList lines;
    for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (line.isEmpty() || metrics->Advance(longer) <= storedWidth_) {
                line = longer;
            } else {
                lines.append(line);
                line = word;
            }
        }
        lines.append(line);
    }
    return lines;
}

// A wrapped label keeps its width unless one word is wider; an unwrapped one
// takes the width of its one line. Both take the height of their text.
//
// Measuring a caption loads the glyphs of its letters, which for every label
// of the five hidden windows would take milliseconds at start; a label waits
// until it is polished.
void TLabel::AdjustSize()
{
    sizePending_ = !testAttribute(Qt::WA_WState_Polished);
    if (sizePending_) return;
    MeasuresOf metrics(font());
    if (!wordWrap_) {
        resize(metrics->Advance(text()), metrics->LineHeight());
        return;
    }
    const QStringList lines = WrappedLines();
    int width = storedWidth_;
    for (const QString& line : lines) width = std::max(width, metrics->Advance(line));
    resize(width, metrics->LineHeight() * static_cast<int>(lines.size()));
}

void TLabel::paintEvent(QPaintEvent* event)
{
    if (!wordWrap_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const int lineHeight = fontMetrics().height();
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    int top = 0;
    for (const QString& line : WrappedLines()) {
        style()->drawItemText(&painter, QRect(0, top, width(), lineHeight),
                              int(horizontal | Qt::AlignTop), palette(), isEnabled(), line,
                              foregroundRole());
        top += lineHeight;
    }
}

// ---- TEdit -------------------------------------------------------------------------

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    setFrame(true);
}

std::string TEdit::Text() const
{
    return ToStdString(text());
}

void TEdit::SetText(std::string_view text)
{
    setText(ToQString(text));
}

// ---- TButton ----------------------------------------------------------------------

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick_) ReportOrRethrow(onClick_);
    });
}

std::string TButton::Caption() const
{
    return ToStdString(text());
}

void TButton::SetOnClick(std::function<void()> handler)
{
    onClick_ = std::move(handler);
}

void TButton::Click()
{
    click();
}

// ---- TComboBox --------------------------------------------------------------------

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    // Qt selects the entry equal to a typed text when editing finishes; a
    // text typed by hand must select nothing.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!settingText_) itemIndex_ = -1;
    });
    // Left: a choice in the drop-down list (the keys and the wheel are ours).
    connect(this, &QComboBox::activated, this, [this](int index) { itemIndex_ = index; });
}

int TComboBox::ItemIndex() const
{
    return itemIndex_;
}

void TComboBox::SetItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        itemIndex_ = -1;
        settingText_ = true;
        setCurrentIndex(-1);
        lineEdit()->clear();
        settingText_ = false;
        return;
    }
    SelectEntry(index);
}

std::string TComboBox::Text() const
{
    return ToStdString(currentText());
}

void TComboBox::SetEditText(const QString& text)
{
    settingText_ = true;
    lineEdit()->setText(text);
    settingText_ = false;
}

void TComboBox::SelectEntry(int index)
{
    itemIndex_ = index;
    settingText_ = true;
    setCurrentIndex(index);
    lineEdit()->setText(itemText(index));
    settingText_ = false;
}

void TComboBox::StepSelection(int step)
{
    const int last = count() - 1;
    if (last < 0) return;
    const int next = itemIndex_ < 0 ? 0 : std::clamp(itemIndex_ + step, 0, last);
    SelectEntry(next);
    lineEdit()->selectAll();
}

// The text typed so far is what lies before the highlighted part (or the
// caret) followed by the new character; typing in the middle of the text is
// plain editing.
bool TComboBox::CompleteTyping(const QString& typed)
{
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int length = edit->hasSelectedText() ? edit->selectionLength() : 0;
    if (start + length != text.size()) return false;
    const QString soFar = text.left(start) + typed;
    for (int i = 0; i < count(); ++i) {
        const QString entry = itemText(i);
        if (!entry.startsWith(soFar, Qt::CaseInsensitive)) continue;
        SelectEntry(i);
        edit->setSelection(static_cast<int>(soFar.size()),
                           static_cast<int>(entry.size() - soFar.size()));
        return true;
    }
    return false;
}

void TComboBox::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool plain = modifiers == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (plain) {
            const bool up = event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp;
            const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
            const int step = page ? std::max(1, maxVisibleItems() - 1) : 1;
            StepSelection(up ? -step : step);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Backspace:
        QComboBox::keyPressEvent(event);
        itemIndex_ = -1;
        return;
    default: break;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(),
                                                           [](QChar c) { return c.isPrint(); });
    if (plain && printable && CompleteTyping(typed)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TComboBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus() || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    StepSelection(event->angleDelta().y() > 0 ? -1 : 1);
    event->accept();
}

// ---- TRichEdit --------------------------------------------------------------------

TRichEdit::TRichEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDocumentMargin(1);
    viewport()->setBackgroundRole(QPalette::Button);
    viewport()->setAutoFillBackground(true);
    FollowWindowColours();
}

std::string TRichEdit::Text() const
{
    return ToStdString(toPlainText());
}

void TRichEdit::SetLines(const std::vector<std::string_view>& lines)
{
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (std::string_view line : lines) text.append(ToQString(line));
    setPlainText(text.join(QLatin1Char('\n')));
}

void TRichEdit::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange) FollowWindowColours();
}

// The panel reads as part of the window: the button-face background with the
// window's text colour, from the desktop's palette.
void TRichEdit::FollowWindowColours()
{
    QPalette colours = palette();
    const QPalette desktop = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    colours.setColor(QPalette::Base, desktop.color(QPalette::Button));
    colours.setColor(QPalette::Text, desktop.color(QPalette::WindowText));
    setPalette(colours);
}

// ---- TForm ------------------------------------------------------------------------

class TForm::ModalLoop : public QEventLoop {};

TForm::TForm()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setForegroundRole(QPalette::WindowText);
    setFont(WindowFont(11));
}

TForm::~TForm() = default;

std::string TForm::Caption() const
{
    return ToStdString(windowTitle());
}

bool TForm::IsModalShowing() const
{
    return modalShowing_;
}

int TForm::ShowModal()
{
    if (isVisible() || modalShowing_) throw std::logic_error("Cannot make a visible window modal");

    QPointer<QWidget> previous = ActiveWindow();
    struct DisabledForm {
        QPointer<QWidget> form;
        QPointer<QWidget> focus;
    };
    std::vector<DisabledForm> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<TForm*>(window);
        if (form == nullptr || form == this || !form->isEnabled()) continue;
        disabled.push_back({form, form->focusWidget()});
        form->setEnabled(false);
    }

    // The others are disabled rather than blocked by Qt's modality, which
    // would refuse the system's close command to the main window meanwhile.
    modalShowing_ = true;
    loop_ = std::make_unique<ModalLoop>();
    show();
    raise();
    activateWindow();
    if (isVisible()) loop_->exec(QEventLoop::DialogExec);
    modalShowing_ = false;
    hide();
    loop_.reset();

    for (const DisabledForm& entry : disabled) {
        if (entry.form == nullptr) continue;
        entry.form->setEnabled(true);
        if (entry.focus != nullptr) entry.focus->setFocus(Qt::OtherFocusReason);
    }
    if (previous != nullptr && previous->isVisible()) previous->activateWindow();
    return ModalResultCancel;
}

void TForm::setVisible(bool visible)
{
    if (visible && !isVisible() && onShow_) ReportOrRethrow(onShow_);
    QWidget::setVisible(visible);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!framePlaced_) QTimer::singleShot(0, this, [this] { PlaceFrame(); });
}

void TForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!framePlaced_ && isVisible()) PlaceFrame();
}

// The stored place and size are those of the outer frame; the frame's
// margins are known only once the window manager has framed the window.
void TForm::PlaceFrame()
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QSize margins = frame.size() - client.size();
    if (margins.width() == 0 && margins.height() == 0) return;
    framePlaced_ = true;
    resize(designedFrame_.size() - margins);
    move(designedFrame_.topLeft());
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (modalShowing_ && loop_) loop_->exit(ModalResultCancel);
    if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

void TForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || activatedBefore_) return;
    activatedBefore_ = true;
    if (QWidget* first = FirstInTabOrder()) first->setFocus(Qt::ActiveWindowFocusReason);
}

QWidget* TForm::FirstInTabOrder() const
{
    return tabOrder_.empty() ? nullptr : tabOrder_.front().second;
}

void TForm::ApplyWindowSettings(std::string_view caption, int left, int top, int width, int height)
{
    setWindowTitle(ToQString(caption));
    designedFrame_ = QRect(left, top, width, height);
    move(left, top);
    resize(width, height);
}

TLabel* TForm::AddLabel(int left, int top, int width, int height, std::string_view caption,
                        int fontHeight, bool wordWrap, TAlignment alignment)
{
    auto* label = new TLabel(this);
    if (fontHeight > 0) {
        QFont own = font();
        own.setPixelSize(fontHeight);
        label->setFont(own);
    }
    switch (alignment) {
    case TAlignment::taLeftJustify: label->setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
    case TAlignment::taCenter: label->setAlignment(Qt::AlignHCenter | Qt::AlignTop); break;
    case TAlignment::taRightJustify: label->setAlignment(Qt::AlignRight | Qt::AlignTop); break;
    }
    label->SetWordWrap(wordWrap);
    label->setText(ToQString(caption));
    label->SetStoredGeometry(left, top, width, height);
    return label;
}

TEdit* TForm::AddEdit(int left, int top, int width, int height, std::string_view text)
{
    auto* edit = new TEdit(this);
    edit->SetText(text);
    edit->setGeometry(left, top, width, height);
    return edit;
}

TButton* TForm::AddButton(int left, int top, int width, int height, std::string_view caption,
                          std::function<void()> onClick)
{
    auto* button = new TButton(this);
    button->setText(ToQString(caption));
    button->SetOnClick(std::move(onClick));
    button->setGeometry(left, top, width, height);
    return button;
}

TComboBox* TForm::AddComboBox(int left, int top, int width, int height,
                              const std::vector<std::string_view>& items, int itemHeight,
                              int dropDownCount)
{
    (void)itemHeight;  // the list's rows take the height of the window font's text
    auto* combo = new TComboBox(this);
    for (std::string_view item : items) combo->addItem(ToQString(item));
    combo->setMaxVisibleItems(dropDownCount);
    combo->SetItemIndex(-1);
    combo->setGeometry(left, top, width, height);
    return combo;
}

TRichEdit* TForm::AddRichEdit(int left, int top, int width, int height,
                              const std::vector<std::string_view>& lines)
{
    auto* panel = new TRichEdit(this);
    panel->SetLines(lines);
    panel->setGeometry(left, top, width, height);
    return panel;
}

namespace {

// Makes a label's caption selectable with the mouse once the pointer first
// comes to it: a selectable label keeps a text document of its own, which for
// every result of every window would slow the start. The label still takes no
// focus and stays out of the tab order (the selectable flag alone would give
// it click focus).
class SelectableOnPointer : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseButtonPress) {
            auto* label = static_cast<QLabel*>(watched);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            label->setFocusPolicy(Qt::NoFocus);
            label->removeEventFilter(this);
        }
        return false;
    }
};

}  // namespace

void TForm::SetAccessibility(QWidget* control, std::string_view name, std::string_view description)
{
    if (control == nullptr) return;
    if (!name.empty()) control->setAccessibleName(ToQString(name));
    if (!description.empty()) control->setAccessibleDescription(ToQString(description));
    // A described label shows a result: its caption can be selected with the
    // mouse and copied.
    if (auto* label = dynamic_cast<TLabel*>(control); label != nullptr && !description.empty())
        label->installEventFilter(new SelectableOnPointer(label));
}

void TForm::SetTabOrder(QWidget* control, int tabOrder)
{
    if (control == nullptr || tabOrder < 0) return;
    tabOrder_.emplace_back(tabOrder, control);
}

void TForm::FinishLayout()
{
    std::stable_sort(tabOrder_.begin(), tabOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder_.size(); ++i) {
        QWidget::setTabOrder(tabOrder_[i - 1].second, tabOrder_[i].second);
    }
}

// ---- TApplication -----------------------------------------------------------------

namespace {

// Catches whatever escapes the processing of an event outside a guarded
// handler and reports it; the program goes on.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            if (Application != nullptr) Application->ShowException(error);
        } catch (...) {
            if (Application != nullptr) Application->ShowException(UnknownError());
        }
        return false;
    }
};

}  // namespace

struct TApplication::Impl {
    std::unique_ptr<GuardedApplication> app;
    std::unique_ptr<SharedFontMeasures> fontMeasures;
    std::unique_ptr<QTranslator> translator;
    std::string title;
    std::vector<TForm*> forms;
};

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>())
{
    impl_->title = TitleFromPath(argc > 0 && argv[0] != nullptr ? argv[0] : "");
    impl_->app = std::make_unique<GuardedApplication>(argc, argv);
    Numbers::ResetFloatEnvironment();
    QApplication::setQuitOnLastWindowClosed(false);
    if (!impl_->title.empty()) QCoreApplication::setApplicationName(ToQString(impl_->title));

    impl_->translator = std::make_unique<QTranslator>();
    if (impl_->translator->load(QStringLiteral("qtbase_ru"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(impl_->translator.get());
    }
    Numbers::WatchLocaleChanges(impl_->app.get());
    impl_->fontMeasures = std::make_unique<SharedFontMeasures>();
    sharedFontMeasures = impl_->fontMeasures.get();
    QObject::connect(impl_->app.get(), &QGuiApplication::fontDatabaseChanged, impl_->app.get(),
                     [measures = sharedFontMeasures] { measures->Forget(); });
    Application = this;
}

TApplication::~TApplication()
{
    for (auto form = impl_->forms.rbegin(); form != impl_->forms.rend(); ++form) delete *form;
    impl_->forms.clear();
    if (impl_->translator) QCoreApplication::removeTranslator(impl_->translator.get());
    impl_->translator.reset();
    if (Application == this) Application = nullptr;
    if (sharedFontMeasures == impl_->fontMeasures.get()) sharedFontMeasures = nullptr;
    impl_->fontMeasures.reset();
    impl_->app.reset();
}

std::string TApplication::Title() const
{
    return impl_->title;
}

void TApplication::AddForm(TForm* form)
{
    impl_->forms.push_back(form);
}

TForm* TApplication::MainForm() const
{
    return impl_->forms.empty() ? nullptr : impl_->forms.front();
}

const std::vector<TForm*>& TApplication::Forms() const
{
    return impl_->forms;
}

int TApplication::Run()
{
    // Every window was built hidden, and each widget asked to be polished on
    // the next turn of the loop, before the main window's first frame. A
    // widget is polished anyway when it is first shown; the others wait.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
    if (TForm* main = MainForm()) main->show();
    return QApplication::exec();
}

void TApplication::Terminate()
{
    // Exiting the application ends every running event loop, the nested
    // modal ones first as their calls unwind.
    QCoreApplication::exit(0);
}

void TApplication::Guard(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(UnknownError());
    }
}

void TApplication::ShowException(const std::exception& error)
{
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();

    QPointer<QWidget> previous = ActiveWindow();
    QPointer<QWidget> focus = previous != nullptr ? previous->focusWidget() : nullptr;

    QMessageBox box(QMessageBox::Critical, ToQString(impl_->title),
                    ToQString(WithFullStop(MessageOf(error))), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    KeepWithinScreen(box);
    QTimer::singleShot(0, &box, [&box] {
        QAccessibleEvent alert(&box, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    });
    box.exec();

    if (previous != nullptr && previous->isVisible()) {
        previous->activateWindow();
        if (focus != nullptr) focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

std::string TApplication::TitleFromPath(std::string_view path)
{
    QString name = ToQString(path);
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype stop = name.indexOf(QLatin1Char('.'));
    if (stop >= 0) name.truncate(stop);
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return ToStdString(name);
}

// In UTF-8 every byte of a character beyond ASCII is above the code of ".",
// so the last byte decides for the last character.
std::string TApplication::WithFullStop(std::string message)
{
    if (message.empty()) return message;
    const auto last = static_cast<unsigned char>(message.back());
    if (last > static_cast<unsigned char>('.')) message += '.';
    return message;
}

}  // namespace Toolkit
