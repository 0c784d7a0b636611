#pragma once

#include <QApplication>
#include <QTranslator>

namespace lumivesta {

/// Qt's application object in the program's look and language. An exception that reaches the main loop is reported,
/// and the program goes on.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator m_translator;
};

}  // namespace lumivesta
