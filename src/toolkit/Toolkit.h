// The program's own small window toolkit over Qt Widgets: an application
// object, windows created from a stored layout, self-sizing labels, entry
// fields, buttons, an editable drop-down list, a read-only panel, modal
// showing and one catch of every error that escapes a handler.
//
// Texts cross this interface as UTF-8 std::string, so that a unit's
// calculation needs nothing of Qt. Positions and sizes are logical pixels at
// 96 pixels per inch.
#pragma once

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class QApplication;

namespace Toolkit {

class TForm;

// The window font at a character height in pixels: the closest sans-serif
// with Cyrillic to the one the layouts were designed with.
QFont WindowFont(int pixelHeight);

// ---- Controls ----------------------------------------------------------------

enum class TAlignment { taLeftJustify, taCenter, taRightJustify };

// Static text that sizes itself to its caption, keeping its left and top edges;
// with WordWrap it keeps its stored width and wraps at word boundaries.
// Always plain text. A label not yet polished (its window was never shown)
// takes its size when Qt polishes it, just before it is first shown.
class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent);
    std::string Caption() const;
    void SetCaption(std::string_view caption);
    void SetWordWrap(bool on);
    bool WordWrap() const;

    // Takes the stored box of the layout; the label then sizes itself from it.
    void SetStoredGeometry(int left, int top, int width, int height);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void AdjustSize();
    QStringList WrappedLines() const;
    int storedWidth_ = 0;
    int storedHeight_ = 0;
    bool wordWrap_ = false;
    bool sizePending_ = false;  // to be measured when the label is polished
};

// A single-line entry field that accepts any text of any length.
class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget* parent);
    std::string Text() const;
    void SetText(std::string_view text);
};

// A push button whose click runs its handler through the application's catch.
class TButton : public QPushButton {
public:
    explicit TButton(QWidget* parent);
    std::string Caption() const;
    void SetOnClick(std::function<void()> handler);
    void Click();  // as a user's click

private:
    std::function<void()> onClick_;
};

// The editable drop-down list with auto-completion. ItemIndex is -1 whenever
// the text was typed by hand rather than chosen from the list or completed.
class TComboBox : public QComboBox {
public:
    explicit TComboBox(QWidget* parent);
    int ItemIndex() const;
    void SetItemIndex(int index);
    std::string Text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool CompleteTyping(const QString& typed);
    void StepSelection(int step);
    void SelectEntry(int index);
    void SetEditText(const QString& text);

    int itemIndex_ = -1;
    bool settingText_ = false;  // our own change of the field's text, not the user's
};

// The read-only explanatory panel: no border, the window's background, no
// scroll bars, long lines wrapped at its width, plain text.
class TRichEdit : public QTextEdit {
public:
    explicit TRichEdit(QWidget* parent);
    std::string Text() const;
    void SetLines(const std::vector<std::string_view>& lines);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FollowWindowColours();
};

// ---- Layouts -------------------------------------------------------------------
// A window's layout is data: its settings and a table of its controls in
// creation order, as the unit declares it.

// Settles whether the lists below are noexcept before any layout
// needs it: without it GCC 12 stops with an internal compiler error on a row
// that leaves out its options.
static_assert(std::is_nothrow_default_constructible_v<std::vector<std::string_view>>);

template <class Form>
struct TControlOptions {
    int FontHeight = 0;     // character height in pixels; 0: the window font
    bool WordWrap = false;  // labels
    TAlignment Alignment = TAlignment::taLeftJustify;
    int TabOrder = -1;                         // -1: takes no focus (labels)
    void (Form::*OnClick)() = nullptr;         // buttons
    std::vector<std::string_view> Items = {};  // drop-down list entries
    int ItemHeight = 0;
    int DropDownCount = 8;
    std::vector<std::string_view> Lines = {};  // the panel's lines
    std::string_view AccessibleName = {};      // for screen readers; nothing visible changes
    std::string_view AccessibleDescription = {};
};

template <class Form>
struct TControlRow {
    using Member = std::variant<TLabel * Form::*, TEdit * Form::*, TButton * Form::*,
                                TComboBox * Form::*, TRichEdit * Form::*>;
    Member Control;
    int Left, Top, Width, Height;
    std::string_view Text;  // a label's or button's caption; an edit's text
    TControlOptions<Form> Options = {};
};

template <class Form>
struct TFormLayout {
    std::string_view Caption;
    int Left, Top, Width, Height;  // outer frame, screen pixels
    std::vector<TControlRow<Form>> Controls;
    void (Form::*OnShow)() = nullptr;
};

// ---- Windows ---------------------------------------------------------------------

// A top-level window created hidden from its layout. Closing it hides it; it
// is destroyed only when the program ends. It closes only by its title bar,
// system menu or the system's close command: neither Esc nor Enter closes it.
class TForm : public QWidget {
public:
    TForm();
    ~TForm() override;

    std::string Caption() const;

    // Disables every other window of the program, runs the show handler (an
    // error in it is reported, then the window is shown all the same), shows
    // the window, runs a nested message loop until it is closed, hides it,
    // enables the others and activates the window that was active before.
    int ShowModal();
    bool IsModalShowing() const;

    // Runs the show handler (through the application's catch) before the
    // window becomes visible.
    void setVisible(bool visible) override;

protected:
    template <class Form>
    void CreateFromLayout(const TFormLayout<Form>& layout);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void ApplyWindowSettings(std::string_view caption, int left, int top, int width, int height);
    TLabel* AddLabel(int left, int top, int width, int height, std::string_view caption,
                     int fontHeight, bool wordWrap, TAlignment alignment);
    TEdit* AddEdit(int left, int top, int width, int height, std::string_view text);
    TButton* AddButton(int left, int top, int width, int height, std::string_view caption,
                       std::function<void()> onClick);
    TComboBox* AddComboBox(int left, int top, int width, int height,
                           const std::vector<std::string_view>& items, int itemHeight,
                           int dropDownCount);
    TRichEdit* AddRichEdit(int left, int top, int width, int height,
                           const std::vector<std::string_view>& lines);
    void SetAccessibility(QWidget* control, std::string_view name, std::string_view description);
    void SetTabOrder(QWidget* control, int tabOrder);
    void FinishLayout();  // chains the tab order
    void PlaceFrame();
    QWidget* FirstInTabOrder() const;

    std::function<void()> onShow_;
    QRect designedFrame_;
    bool framePlaced_ = false;
    std::vector<std::pair<int, QWidget*>> tabOrder_;
    bool activatedBefore_ = false;
    bool modalShowing_ = false;
    class ModalLoop;
    std::unique_ptr<ModalLoop> loop_;
};

// ---- The application object ----------------------------------------------------

class TApplication {
public:
    // Creates the Qt application, the Russian translation of Qt's own texts,
    // the application title from the program file's name, and the watch on the
    // user's locale for the decimal separator.
    TApplication(int& argc, char** argv);
    ~TApplication();

    std::string Title() const;

    // Creates a window hidden; the first one created is the main window.
    template <class F>
    void CreateForm(F*& reference)
    {
        reference = new F();
        AddForm(reference);
    }

    TForm* MainForm() const;
    const std::vector<TForm*>& Forms() const;

    // Shows the main window and handles input until it is closed.
    int Run();
    // Ends every modal loop and the main loop (the main window was closed).
    void Terminate();

    // Runs a handler, reporting any error that escapes it in the error box.
    void Guard(const std::function<void()>& handler);
    // The error box: the message (a full stop appended by the rule below),
    // the application title, the error icon and one OK button, modal over
    // every window.
    void ShowException(const std::exception& error);

    // The part after the last "/", cut at its first ".", all but the first
    // character in lower case.
    static std::string TitleFromPath(std::string_view path);
    // Appends a full stop when the last character's code is above that of ".".
    static std::string WithFullStop(std::string message);

private:
    void AddForm(TForm* form);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

extern TApplication* Application;

// ---- CreateFromLayout -------------------------------------------------------------

template <class Form>
void TForm::CreateFromLayout(const TFormLayout<Form>& layout)
{
    Form* self = static_cast<Form*>(this);
    ApplyWindowSettings(layout.Caption, layout.Left, layout.Top, layout.Width, layout.Height);
    for (const TControlRow<Form>& row : layout.Controls) {
        const auto& o = row.Options;
        QWidget* created = nullptr;
        if (auto m = std::get_if<TLabel * Form::*>(&row.Control)) {
            created = self->** m = AddLabel(row.Left, row.Top, row.Width, row.Height, row.Text,
                                            o.FontHeight, o.WordWrap, o.Alignment);
        } else if (auto m = std::get_if<TEdit * Form::*>(&row.Control)) {
            created = self->** m = AddEdit(row.Left, row.Top, row.Width, row.Height, row.Text);
        } else if (auto m = std::get_if<TButton * Form::*>(&row.Control)) {
            std::function<void()> click;
            if (o.OnClick) click = [self, h = o.OnClick] { (self->*h)(); };
            created = self->** m = AddButton(row.Left, row.Top, row.Width, row.Height, row.Text,
                                             std::move(click));
        } else if (auto m = std::get_if<TComboBox * Form::*>(&row.Control)) {
            created = self->** m = AddComboBox(row.Left, row.Top, row.Width, row.Height, o.Items,
                                               o.ItemHeight, o.DropDownCount);
        } else if (auto m = std::get_if<TRichEdit * Form::*>(&row.Control)) {
            created = self->** m = AddRichEdit(row.Left, row.Top, row.Width, row.Height, o.Lines);
        }
        SetAccessibility(created, o.AccessibleName, o.AccessibleDescription);
        SetTabOrder(created, o.TabOrder);
    }
    if (layout.OnShow) onShow_ = [self, h = layout.OnShow] { (self->*h)(); };
    FinishLayout();
}

}  // namespace Toolkit
