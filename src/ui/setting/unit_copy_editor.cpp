#include "ui/setting/unit_copy_editor.h"

#include "core/lights_document.h"
#include "core/pictures.h"
#include "core/ui_texts.h"
#include "settings/setting_records.h"
#include "ui/controls/channel_rows.h"
#include "ui/controls/picture_button.h"
#include "ui/controls/theme.h"
#include "ui/hue/lamp_editor.h"
#include "ui/main/navigation_state.h"
#include "units/level_senders.h"

#include <QColorDialog>
#include <QGroupBox>

namespace lumivesta {

namespace {

constexpr int DesignWidth = 620;
constexpr int LampHeight = PhilipsHueLampControler::DesignSize.height();

int heightFor(Unit copy)
{
    if (copy.isHueBridge())
        return LampHeight * copy.count() + 60;
    return 510 - ChannelRows::Pitch * (ChannelCount - settingRowStyle(copy).shownRows);
}

/// Red and blue are held back, to balance them against green.
std::optional<int> levelFor(const QString& channelColour, QColor picked)
{
    const QString code = channelColour.toLower();
    if (code == "w")
        return (picked.red() + picked.green() + picked.blue()) / 3;
    if (code == "r")
        return toInteger(picked.red() * 0.63);
    if (code == "g")
        return picked.green();
    if (code == "b")
        return toInteger(picked.blue() * 0.29);
    return std::nullopt;
}

/// Qt puts a new control last in its window's tab order, which would be behind the panels further down.
void keepControlsInTabOrder(QWidget* panel)
{
    QWidget* previous = panel;
    for (QWidget* control : panel->findChildren<QWidget*>()) {
        if (control->focusPolicy() & Qt::TabFocus)
            QWidget::setTabOrder(std::exchange(previous, control), control);
    }
}

}  // namespace

LumivestaLightSettingControl::LumivestaLightSettingControl(Unit copy)
    : Panel({DesignWidth, heightFor(copy)}), m_position(copy.index())
{
    setFocusPolicy(Qt::ClickFocus);
}

Unit LumivestaLightSettingControl::copy() const
{
    const std::vector<Unit> copies = settingAt(LumivestaLightSettingIndex).units();
    return m_position < std::ssize(copies) ? copies[m_position] : Unit();
}

void LumivestaLightSettingControl::fill()
{
    if (GroupBox1)
        return;
    const Unit unit = copy();
    const QRect frame = geometry();
    resize(DesignWidth, height());

    GroupBox1 = makeControl<QGroupBox>(this, "GroupBox1", unit.name(), plainCaption(unit.name()));
    place(GroupBox1, {20, 6, 580, height() - (unit.isHueBridge() ? 34 : 16)}, Anchor::All);
    if (unit.isHueBridge())
        addLamps();
    else
        addChannels();

    setFrame(this, frame);
    keepControlsInTabOrder(this);
    GroupBox1->show();
}

void LumivestaLightSettingControl::addLamps()
{
    for (int position = 0, count = copy().count(); position < count; ++position) {
        auto* editor = new PhilipsHueLampControler([this] { return copy(); }, position);
        editor->embed(GroupBox1, {20, LampHeight * position + 30, DesignWidth - 40, LampHeight},
                      Anchor::Left | Anchor::Top | Anchor::Right);
    }
}

void LumivestaLightSettingControl::addChannels()
{
    const Unit unit = copy();
    m_rows = new ChannelRows(GroupBox1, settingRowStyle(unit), [this] { return copy(); });
    for (int row = 0; row < m_rows->shownRows(); ++row)
        m_rows->setCaption(row, unit.channel(row).name() + " (" + GetColor(unit.channel(row).color()) + ')');
    // The other changes come by the dozen; they are saved when the page closes.
    connect(m_rows, &ChannelRows::edited, lifetime(), [this](ChannelRows::Edit edit) {
        SetLumivestaLights(copy());
        if (edit == ChannelRows::Edit::AllSwitches)
            SaveLumivestaLightXML();
    });

    auto* Canvas1 = makeControl<PictureButton>(GroupBox1, "Canvas1", t_color(), pictures::color_16x16());
    place(Canvas1, {435, 33, 16, 16}, Anchor::Top | Anchor::Right);
    connect(Canvas1, &PictureButton::clicked, lifetime(), [this] { askForColour(); });
}

void LumivestaLightSettingControl::askForColour()
{
    auto* dialog = makeControl<QColorDialog>(this, "ColorDialog", t_color(), QColor(100, 100, 100));
    dialog->setWindowTitle("Select a Color");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::colorSelected, lifetime(), [this](const QColor& colour) { takeColour(colour); });
    dialog->open();
}

void LumivestaLightSettingControl::takeColour(QColor colour)
{
    m_rows->setLevels(
        [colour](Channel channel, int shown) { return levelFor(channel.color(), colour).value_or(shown); });
    SetLumivestaLights(copy());
}

}  // namespace lumivesta
