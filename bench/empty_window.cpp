#include <QApplication>
#include <QWidget>

/// The least that a Qt window can cost: the baseline for start-up time and idle memory.
int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QWidget window;
    window.resize(850, 600);
    window.show();
    return QApplication::exec();
}
