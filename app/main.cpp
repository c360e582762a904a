#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("ZEPHALIN"));
    ventana.resize(1024, 700);
    ventana.show();
    return app.exec();
}
