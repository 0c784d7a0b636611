#include "ui/controls/channel_rows.h"

#include "core/ui_texts.h"
#include "ui/controls/anchors.h"
#include "ui/controls/channel_controls.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"
#include "ui/controls/user_action.h"

#include <numeric>

namespace lumivesta {

namespace {

using Spot = ChannelRowStyle::Spot;

constexpr Anchors Stays = Anchor::Left | Anchor::Top;
constexpr Anchors Stretches = Anchor::Left | Anchor::Top | Anchor::Right;
constexpr Anchors FollowsRight = Anchor::Top | Anchor::Right;
constexpr int HeadingSize = 10;
constexpr int LabelSize = 9;

Spot inRow(Spot spot, int row)
{
    spot.rect.translate(0, row * ChannelRows::Pitch);
    return spot;
}

template <typename Control, typename... Arguments>
Control* makeAt(QWidget* parent, const Spot& spot, Anchors anchors, const QString& spoken, Arguments&&... arguments)
{
    auto* control = makeControl<Control>(parent, spot.name, spoken, std::forward<Arguments>(arguments)...);
    place(control, spot.rect, anchors);
    return control;
}

/// Adds a label that shows the slider's value, whoever changes it.
template <typename TextOf>
void addReadOut(QSlider* slider, const Spot& spot, Anchors anchors, int size, Qt::Alignment alignment, TextOf textOf)
{
    if (!spot.name)
        return;
    auto* label =
        makeAt<GreyLabel>(slider->parentWidget(), spot, anchors, {}, textOf(slider->value()), size, alignment);
    QObject::connect(slider, &QSlider::valueChanged, label,
                     [label, textOf](int value) { label->setText(textOf(value)); });
}

QString channelNumber(int row)
{
    return ' ' + QString::number(row + 1);
}

}  // namespace

bool ChannelRows::SliderColumn::show(int row, int position)
{
    const int before = std::exchange(positions[row], std::clamp(position, 0, most));
    if (sliders[row])
        sliders[row]->setValue(positions[row]);
    return positions[row] != before;
}

void ChannelRows::SliderColumn::showMean(int rows) const
{
    if (head)
        head->setValue(std::accumulate(positions.begin(), positions.begin() + rows, 0) / rows);
}

void ChannelRows::SliderColumn::store(Channel channel, int row, int position)
{
    show(row, position);
    channel.set(attribute, positions[row]);
}

ChannelRows::ChannelRows(QWidget* parent, const ChannelRowStyle& style, std::function<Element()> record)
    : QObject(parent), m_style(style), m_record(std::move(record))
{
    makeHead(parent);
    makeRows(parent);
    if (style.fade.name)
        makeFades(parent);
    fill();
}

void ChannelRows::setCaption(int row, const QString& text)
{
    if (row < shownRows())
        m_boxes[row]->setText(plainCaption(text));
}

void ChannelRows::setLevels(const std::function<int(Channel, int)>& levelOf)
{
    const Element record = m_record();
    for (int row = 0; row < ChannelCount; ++row) {
        const auto channel = record.child<Channel>(row);
        m_levels.store(channel, row, levelOf(channel, m_levels.positions[row]));
    }
    m_levels.showMean(m_style.averagedRows);
}

void ChannelRows::makeHead(QWidget* parent)
{
    makeAt<GreyLabel>(parent, m_style.onOffHeading, Stays, {}, t_onoff(), HeadingSize, Qt::AlignLeft);
    makeAt<QFrame>(parent, m_style.separator, Stretches, {})->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    m_levels.head = makeAt<MyChannelSlider>(parent, m_style.allLevels, Stretches, m_style.levelTitle);
    addReadOut(m_levels.head, m_style.levelHeading, Stretches, m_style.levelTitleSize, Qt::AlignHCenter,
               [this](int level) -> QString { return m_style.levelTitle + ' ' + m_style.levelText(level); });
    onUserChange(m_levels.head, m_style.allLevels.code,
                 [this](int level) { edit(Edit::AllLevels, [&](Element record) { setAllLevels(record, level); }); });

    m_allBoxes = makeAt<MixedCheckBox>(parent, m_style.allBoxes, Stays, t_AllChannels(), plainCaption(t_AllChannels()));
    onUserChange(m_allBoxes, m_style.allBoxes.code, [this](bool on) {
        edit(Edit::AllSwitches, [&](Element record) { switchRows(record, 0, m_style.governedRows, on); });
    });
}

void ChannelRows::makeRows(QWidget* parent)
{
    for (int row = 0; row < shownRows(); ++row) {
        QSlider* slider = m_levels.sliders[row] = makeAt<MyChannelSlider>(parent, inRow(m_style.level, row), Stretches,
                                                                          m_style.levelTitle + channelNumber(row));
        addReadOut(slider, inRow(m_style.levelLabel, row), FollowsRight, LabelSize, Qt::AlignHCenter,
                   m_style.levelText);
        onUserChange(slider, m_style.level.code, [this, row](int level) {
            edit(Edit::Level, [&](Element record) {
                m_levels.store(record.child<Channel>(row), row, level);
                m_levels.showMean(m_style.averagedRows);
            });
        });
    }
    // A box is spoken by its caption.
    for (int row = 0; row < shownRows(); ++row) {
        m_boxes[row] = makeAt<MyChannelCheckBox>(parent, inRow(m_style.box, row), Stays, {}, row);
        onUserChange(m_boxes[row], m_style.box.code, [this, row](bool on) {
            edit(Edit::Switch, [&](Element record) { switchRows(record, row, 1, on); });
        });
    }
}

void ChannelRows::makeFades(QWidget* parent)
{
    const auto makeSlider = [&](const Spot& spot, const QString& spoken) {
        auto* slider = makeAt<MyChannelSlider>(parent, spot, FollowsRight, spoken);
        slider->setMaximum(m_style.mostFade);
        return slider;
    };
    const auto seconds = [this](int fade) -> QString {
        return formatNumber(1.0 * fade / m_style.fadesPerSecond, u"##.0") + " sec";
    };

    m_fades.head = makeSlider(m_style.allFades, m_style.fadeTitle);
    addReadOut(m_fades.head, m_style.fadeHeading, FollowsRight, HeadingSize, Qt::AlignHCenter,
               [this, seconds](int fade) -> QString { return m_style.fadeTitle + ' ' + seconds(fade) + '.'; });
    onUserChange(m_fades.head, m_style.allFades.code,
                 [this](int fade) { edit(Edit::AllFades, [&](Element record) { setAllFades(record, fade); }); });

    for (int row = 0; row < shownRows(); ++row) {
        QSlider* slider = m_fades.sliders[row] =
            makeSlider(inRow(m_style.fade, row), m_style.fadeTitle + channelNumber(row));
        slider->setTracking(m_style.liveFades);
        addReadOut(slider, inRow(m_style.fadeLabel, row), FollowsRight, LabelSize, Qt::AlignLeft, seconds);
        onUserChange(slider, m_style.fade.code, [this, row](int fade) {
            edit(Edit::Fade, [&](Element record) {
                m_fades.store(record.child<Channel>(row), row, fade);
                m_fades.showMean(m_style.countedRows);
            });
        });
    }
}

void ChannelRows::fill()
{
    const Element record = m_record();
    for (int row = 0; row < ChannelCount; ++row) {
        const auto channel = record.child<Channel>(row);
        const bool on = channel.isOn();
        showSwitch(row, on);
        m_levels.show(row, on ? toInteger(channel.value()) : 0);
        m_fades.show(row, on || m_style.offRowsShowFade ? channel.dimspeed() : 0);
    }
    showSwitchCount();
    m_levels.showMean(m_style.countedRows);
    m_fades.showMean(m_style.countedRows);
}

void ChannelRows::edit(Edit kind, const std::function<void(Element)>& change)
{
    if (const Element record = m_record()) {
        change(record);
        emit edited(kind);
    }
}

void ChannelRows::setAllLevels(Element record, int level)
{
    for (int row = 0; row < m_style.governedRows; ++row) {
        if (m_on[row] || m_style.levelsReachOffRows)
            m_levels.store(record.child<Channel>(row), row, level);
    }
}

void ChannelRows::setAllFades(Element record, int fade)
{
    for (int row = 0; row < m_style.governedRows; ++row)
        m_fades.store(record.child<Channel>(row), row, fade);
}

void ChannelRows::switchRows(Element record, int first, int count, bool on)
{
    for (int row = first; row < first + count; ++row) {
        const auto channel = record.child<Channel>(row);
        channel.setOn(on);
        showSwitch(row, on);
        // The row may have shown zeros while it was off, but what goes out now is what is stored.
        if (on && m_levels.show(row, toInteger(channel.value())))
            m_levels.showMean(m_style.averagedRows);
        if (on && m_fades.show(row, channel.dimspeed()))
            m_fades.showMean(m_style.countedRows);
    }
    showSwitchCount();
}

void ChannelRows::showSwitch(int row, bool on)
{
    m_on[row] = on;
    if (m_boxes[row])
        m_boxes[row]->setChecked(on);
    for (QSlider* slider : {m_levels.sliders[row], m_fades.sliders[row]}) {
        if (slider)
            slider->setEnabled(on);
    }
}

void ChannelRows::showSwitchCount()
{
    const auto on = static_cast<int>(std::count(m_on.begin(), m_on.begin() + m_style.countedRows, true));
    m_allBoxes->showCount(on, m_style.countedRows);
    for (QSlider* head : {m_levels.head, m_fades.head}) {
        if (head)
            head->setEnabled(on > 0 || !m_style.headNeedsChannelOn);
    }
}

}  // namespace lumivesta
