// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up: the least a Qt Widgets program shows, one
// window with a label, a list and a button.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Minimal");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Выберите раздел:"));
    auto* list = new QListWidget;
    list->addItems({"Первый", "Второй", "Третий"});
    layout->addWidget(list);
    layout->addWidget(new QPushButton("Открыть"));
    window.resize(378, 174);
    window.show();
    return app.exec();
}
