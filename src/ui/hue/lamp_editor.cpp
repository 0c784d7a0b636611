#include "ui/hue/lamp_editor.h"

#include "core/ui_texts.h"
#include "hue/lamp_senders.h"
#include "ui/controls/channel_controls.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"
#include "ui/controls/user_action.h"
#include "ui/hue/colour_wheel.h"

namespace lumivesta {

namespace {

using enum Anchor;

constexpr int SliderCode = 1;
constexpr int BoxCode = 2;
constexpr int LabelSize = 10;

QString percentText(int component)
{
    return formatNumber(100.0 * component / FullComponent, u"###.0") + '%';
}

QString secondsText(int tenths)
{
    return formatNumber(tenths / 10.0, u"###.0") + "sec";
}

}  // namespace

PhilipsHueLampControler::PhilipsHueLampControler(std::function<Unit()> copy, int position)
    : Panel(DesignSize), m_copy(std::move(copy)), LampIndex(position)
{
    // The frame of the bridge's editor lies behind it.
    setAutoFillBackground(false);
    const Lamp stored = lamp();

    CheckBox1 = makeControl<QCheckBox>(this, "CheckBox1", stored.name(), plainCaption(stored.name()));
    place(CheckBox1, {25, 4, 490, 20}, Left | Top | Right);
    auto* wheel = makeControl<ColourWheel>(this, "ColourWheel", t_color());
    place(wheel, {25, 30, 120, 120});
    Slider1 = addSlider(0, "Slider1", t_red(), percentText);
    Slider2 = addSlider(1, "Slider2", t_green(), percentText);
    Slider3 = addSlider(2, "Slider3", t_blue(), percentText);
    Slider4 = addSlider(3, "Slider4", t_Transition(), secondsText);
    auto* rule = makeControl<QFrame>(this, "Separator1", {});
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    place(rule, {25, 157, 490, 3}, Left | Top | Right);
    rule->setHidden(position == m_copy().count() - 1);

    const auto [hue, saturation, brightness] = stored.colour();
    const auto [red, green, blue] = HSVtoRGB(hue, saturation, brightness);
    showColour(red, green, blue);
    Slider4->setValue(stored.dimspeed());
    CheckBox1->setChecked(stored.isOn());

    onUserChange(CheckBox1, BoxCode, [this](bool on) {
        lamp().setOn(on);
        send();
    });
    connect(wheel, &ColourWheel::picked, lifetime(), [this](QColor colour) {
        showColour(colour.red(), colour.green(), colour.blue());
        storeColour();
    });
    for (QSlider* slider : {Slider1, Slider2, Slider3})
        onUserChange(slider, SliderCode, [this](int) { storeColour(); });
    onUserChange(Slider4, SliderCode, [this](int tenths) {
        lamp().setDimspeed(tenths);
        send();
    });
}

QSlider* PhilipsHueLampControler::addSlider(int row, const char* name, const QString& title, QString (*readOut)(int))
{
    const int top = 33 + 30 * row;
    place(new GreyLabel(title, LabelSize, Qt::AlignRight, this), {150, top, 66, 23});

    auto* slider = makeControl<MyChannelSlider>(this, name, lamp().name() + ' ' + title);
    slider->setMaximum(FullComponent);
    place(slider, {224, top, 240, 23}, Left | Top | Right);

    auto* label = makeControl<GreyLabel>(this, "Label1", {}, readOut(0), LabelSize, Qt::AlignRight);
    place(label, {468, top, 47, 23}, Top | Right);
    connect(slider, &QSlider::valueChanged, label, [label, readOut](int value) { label->setText(readOut(value)); });
    return slider;
}

void PhilipsHueLampControler::showColour(int red, int green, int blue)
{
    Slider1->setValue(red);
    Slider2->setValue(green);
    Slider3->setValue(blue);
}

void PhilipsHueLampControler::storeColour()
{
    lamp().setColour(RGBtoHSV(Slider1->value(), Slider2->value(), Slider3->value()));
    send();
}

void PhilipsHueLampControler::send()
{
    if (lamp().isOn())
        SetPhilipsHueLights(m_copy());
}

}  // namespace lumivesta
