#pragma once

#include <QDialog>

namespace lumivesta {

/// Says that GStreamer is missing. Its button opens the download page and quits; closing it lets the program run on.
class GetQTWindow : public QDialog {
    Q_OBJECT

public:
    explicit GetQTWindow(QWidget* parent);
};

}  // namespace lumivesta
