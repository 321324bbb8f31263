// Quorvane, the main program: until the application shell is built, an empty
// main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorvane"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
