#pragma once

#include "alarm/alarm_records.h"

#include <QDialog>
#include <QProcess>
#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace lumivesta {

class MyEditField;
class UrlField;

/// Adds a camera to the alarm document in memory, or edits one. It is accepted once it has written the camera.
class CamWindow : public QDialog {
    Q_OBJECT

public:
    /// A view of nothing makes it add a camera.
    CamWindow(Camera camera, QWidget* parent);
    ~CamWindow() override;

private:
    void makeControls();
    void fillFrom(Camera camera);
    void applyPreset(int row);
    QString imageUrl() const;
    void previewVideo();
    void save();

    const bool m_adds;
    const QString camid;
    QProcess* m_preview = new QProcess(this);  // ends without a wait

    MyEditField* camnamefld;
    MyEditField* camipfld;
    MyEditField* camunfld;
    MyEditField* campwfld;
    UrlField* camvideourlfld;
    UrlField* camimgurlfld;                // without the scheme
    QComboBox* PopupMenu1;                 // the make of camera
    QComboBox* PopupMenu2;                 // the scheme of the image URL
    std::array<QCheckBox*, 3> m_activeIn;  // by state
    QPushButton* PushButton1;              // adds or saves
    QPushButton* PushButton2;              // cancels
    QPushButton* BevelButton1;             // tries the video URL
    QPushButton* BevelButton2;             // tries the image URL
};

}  // namespace lumivesta
