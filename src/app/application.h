#pragma once

#include "platform/processes.h"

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
    UrlOpener m_urlOpener;  // so that a browser that it opens holds none of its descriptors
};

}  // namespace lumivesta
