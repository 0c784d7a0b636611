#include "ui/alarm/camera_editor.h"

#include "alarm/recording.h"
#include "core/texts.h"
#include "core/ui_texts.h"
#include "fetch/address_in_log.h"
#include "platform/links.h"
#include "platform/processes.h"
#include "ui/alarm/url_field.h"
#include "ui/controls/anchors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

namespace lumivesta {

namespace {

constexpr const char* DefaultName = "New IP-camera";

/// What follows the address in the URLs of one make of camera.
struct Preset {
    const char* name;
    const char* videoPath = nullptr;
    const char* imagePath = nullptr;
};

constexpr std::array<Preset, 3> Presets{{
    {"Custom IP Camera / device"},
    {"Axis IP Camera (Generic)", "/axis-media/media.amp?videocodec=h264", "/jpg/image.jpg"},
    {"Zavio IP Camera (Generic)", ":554/video.pro1", "/jpg/image.jpg"},
}};

QString unusedCameraId()
{
    return unusedTimeId([](const QDateTime& time) { return "C-" + getDateStr(time); },
                        [](const QString& id) { return bool(findCamera(id)); });
}

QString credentialsInUrl(const QString& user, const QString& password)
{
    return user.isEmpty() ? QString() : QUrl::toPercentEncoding(user) + ':' + QUrl::toPercentEncoding(password) + '@';
}

}  // namespace

CamWindow::CamWindow(Camera camera, QWidget* parent)
    : QDialog(parent), m_adds(!camera), camid(camera ? camera.id() : unusedCameraId())
{
    setObjectName("CamWindow");
    setWindowTitle("IP Camera");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(743, 344);
    makeControls();
    if (camera)
        fillFrom(camera);

    // Not on every pick: choosing the same make again must not wipe out URLs that were typed by hand.
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, &CamWindow::applyPreset);
    connect(PushButton1, &QPushButton::clicked, this, &CamWindow::save);
    connect(PushButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BevelButton1, &QPushButton::clicked, this, &CamWindow::previewVideo);
    connect(m_preview, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            qWarning("VLC could not be started to show %s: %s",
                     qPrintable(addressInLog(QUrl(m_preview->arguments().constLast()))),
                     qPrintable(whyNotStarted(*m_preview)));
    });
    connect(BevelButton2, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(QUrl(imageUrl())); });
}

CamWindow::~CamWindow()
{
    endProcess(m_preview);
}

void CamWindow::makeControls()
{
    const auto add = [this]<typename Control>(Control*& control, const char* name, const QString& title, QRect rect) {
        control = makeControl<Control>(this, name, title);
        place(control, rect);
    };
    const auto addLabelled = [&](auto*& control, const char* name, const char* label, const QString& title,
                                 QRect rect) {
        place(makeControl<MyStaticText>(this, label, title, title), {20, rect.top() + 1, 130, 20});
        add(control, name, title, rect);
    };
    const auto addCaptioned = [&](auto*& button, const char* name, const QString& caption, QRect rect) {
        add(button, name, caption, rect);
        button->setText(caption);
    };

    addLabelled(camnamefld, "camnamefld", "Label2", "Camera name", {175, 14, 548, 22});
    addLabelled(camipfld, "camipfld", "Label3", t_ipnumber(), {175, 46, 548, 22});
    addLabelled(camunfld, "camunfld", "Label4", t_Username(), {175, 78, 548, 22});
    addLabelled(campwfld, "campwfld", "Label5", t_Password(), {175, 110, 548, 22});
    addLabelled(PopupMenu1, "PopupMenu1", "Label1", "Camera", {175, 143, 548, 20});
    addLabelled(camvideourlfld, "camvideourlfld", "Label6", "Video URL", {175, 175, 493, 22});
    add(BevelButton1, "BevelButton1", "Open in VLC", {668, 175, 55, 22});
    add(PopupMenu2, "PopupMenu2", "Image URL scheme", {175, 207, 80, 20});
    addLabelled(camimgurlfld, "camimgurlfld", "Label7", "Image URL", {267, 207, 401, 22});
    add(BevelButton2, "BevelButton2", "Open in web browser", {668, 207, 55, 22});
    addCaptioned(m_activeIn[0], "disarmedCheckBox", "Activated when Disarmed", {175, 240, 548, 20});
    addCaptioned(m_activeIn[1], "homearmedCheckBox", "Activated when Home Armed", {175, 272, 548, 20});
    addCaptioned(m_activeIn[2], "armedCheckBox", "Activated when Armed", {175, 304, 324, 20});
    addCaptioned(PushButton2, "PushButton2", "Cancel", {511, 304, 100, 20});
    addCaptioned(PushButton1, "PushButton1", m_adds ? t_Add() : "Save", {623, 304, 100, 20});

    camnamefld->setPlaceholderText(DefaultName);
    campwfld->setEchoMode(QLineEdit::Password);
    for (QCheckBox* box : m_activeIn)
        box->setChecked(true);
    for (const Preset& preset : Presets)
        PopupMenu1->addItem(preset.name);
    PopupMenu2->addItems({"http://", "https://"});
    PopupMenu2->setCurrentIndex(1);
    PushButton1->setDefault(true);
    for (QPushButton* button : {BevelButton1, BevelButton2}) {
        button->setText("Open");
        button->setToolTip(button->accessibleName());
        button->setAutoDefault(false);
    }
}

void CamWindow::fillFrom(Camera camera)
{
    camnamefld->setText(camera.name());
    camipfld->setText(camera.ip());
    camunfld->setText(camera.user());
    campwfld->setText(camera.password());
    camvideourlfld->setUrl(camera.videoUrl());
    PopupMenu2->setCurrentIndex(camera.usesHttps() ? 1 : 0);
    camimgurlfld->setUrl(camera.imageUrl().mid(PopupMenu2->currentText().size()));
    for (const ArmState state : ArmStates)
        m_activeIn[size_t(state)]->setChecked(camera.attribute(Camera::activeAttribute(state)) != "0");
}

void CamWindow::applyPreset(int row)
{
    const Preset& preset = Presets.at(row);
    const QString ip = hostInUrl(camipfld->text());
    const QString credentials = credentialsInUrl(camunfld->text(), campwfld->text());
    camvideourlfld->setUrl(preset.videoPath ? "rtsp://" + credentials + ip + preset.videoPath : QString());
    camimgurlfld->setUrl(preset.imagePath ? ip + preset.imagePath : QString());
}

QString CamWindow::imageUrl() const
{
    return PopupMenu2->currentText() + camimgurlfld->url();
}

void CamWindow::previewVideo()
{
    const QString vlc = vlcProgram();
    const std::optional<QString> input = vlcInput(camvideourlfld->url());
    if (vlc.isEmpty() || !input || m_preview->state() != QProcess::NotRunning)
        return;
    prepareProcess(*m_preview, vlc, {"-q", *input});
    m_preview->start();
}

void CamWindow::save()
{
    const Camera camera = m_adds ? appendCamera() : findCamera(camid);
    camera.set("id", camid);
    camera.set("name", camnamefld->text().isEmpty() ? DefaultName : camnamefld->text());
    camera.set("ip", camipfld->text());
    camera.set("un", camunfld->text());
    camera.set("pw", campwfld->text());
    camera.set("vidURL", camvideourlfld->url());
    camera.set("imgURL", imageUrl());
    for (const ArmState state : ArmStates)
        camera.set(Camera::activeAttribute(state), m_activeIn[size_t(state)]->isChecked() ? 1 : 0);
    accept();
}

}  // namespace lumivesta
