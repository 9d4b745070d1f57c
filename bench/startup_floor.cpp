// The floors of the start-up benchmark, ended at their first paint as the
// editor is: a bare QMainWindow of the editor's size, and with --docks the
// same window with two dock widgets, one holding a 4-column table (a window
// that shows text, as every real one does: the first text pays for the font set-up).
#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QTableWidget>
#include <cstring>

#include "app/FirstPaintExit.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    CFirstPaintExit exitAfterFirstPaint;
    QMainWindow window;
    window.resize(1024, 720);
    if (argc > 1 && std::strcmp(argv[1], "--docks") == 0) {
        auto* list = new QDockWidget(QStringLiteral("Stitch Point List"), &window);
        auto* table = new QTableWidget(0, 4, list);
        table->setHorizontalHeaderLabels({"No.", "Width", "Length", "Attrb"});
        list->setWidget(table);
        window.addDockWidget(Qt::LeftDockWidgetArea, list);
        auto* preview = new QDockWidget(QStringLiteral("Preview"), &window);
        preview->setWidget(new QWidget(preview));
        window.addDockWidget(Qt::RightDockWidgetArea, preview);
    }
    window.show();
    return QApplication::exec();
}
