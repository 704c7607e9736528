// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QFont;

namespace Toolkit {

class TForm;

namespace Internal {
class FontMeasures;
}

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
        auto form = std::make_unique<F>();
        reference = form.get();
        AddForm(std::move(form));
    }

    TForm* MainForm() const;

    // With this set, the windows created after the main one leave their
    // controls to be built when they are first shown or asked for
    // (TForm::EnsureControls): the program starts with only what the main
    // window shows. Off by default: a window is then built whole at once.
    void SetControlsBuiltOnFirstUse(bool onFirstUse);
    bool ControlsBuiltOnFirstUse() const;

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
    void ShowError(const std::string& message);

    // The part after the last "/", cut at its first ".", all but the first
    // character in lower case.
    static std::string TitleFromPath(std::string_view path);
    // Appends a full stop when the last character's code is above that of ".".
    static std::string WithFullStop(std::string message);

    // The toolkit's own: the measures of a font its labels are sized in,
    // shared by every label in that font while the application object lives;
    // null for a font sized in points, whose pixels depend on the screen.
    Internal::FontMeasures* MeasuresFor(const QFont& font);

private:
    void AddForm(std::unique_ptr<TForm> form);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The one application object while it lives, else null.
extern TApplication* Application;

}  // namespace Toolkit
