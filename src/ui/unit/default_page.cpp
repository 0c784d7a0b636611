#include "ui/unit/default_page.h"

#include "core/lights_document.h"
#include "core/pictures.h"
#include "core/ui_texts.h"
#include "ui/controls/anchors.h"
#include "ui/controls/channel_controls.h"
#include "ui/controls/picture_button.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"
#include "ui/controls/user_action.h"
#include "units/level_senders.h"
#include "units/unit_requests.h"

namespace lumivesta {

namespace {

constexpr Anchors FollowsRight = Anchor::Top | Anchor::Right;
constexpr int SmallText = 11;
constexpr int MostWatts = 72;
constexpr int AllLevelsFade = 10;

enum UserAction { ColourChosen = 9, WattageChosen = 10 };

int topOf(int row)
{
    return 150 + ChannelRows::Pitch * row;
}

QString spokenName(const QString& column, int row)
{
    return column + ' ' + QString::number(row + 1);
}

}  // namespace

DefaultPage::DefaultPage(const UnitReference& unit, QWidget* page)
    : QObject(page), m_unit(unit), m_rows(new ChannelRows(page, defaultRowStyle(unit()), unit))
{
    page->setAccessibleDescription(t_DefaultSetting1());
    for (int row = 0; row < ChannelCount; ++row)
        m_rows->setCaption(row, unit().channel(row).name());
    connect(m_rows, &ChannelRows::edited, this, &DefaultPage::levelsEdited);

    makeColourPopups(page);
    makeWattPopups(page);
    makePencils(page);
}

bool DefaultPage::store()
{
    const auto changed = std::exchange(DefaultUnitID, std::nullopt);
    const Unit unit = changed ? (*changed)() : Unit();
    if (unit)
        SetLumivestaDefaultLights(unit);
    return bool(unit);
}

void DefaultPage::levelsEdited(ChannelRows::Edit edit)
{
    using enum ChannelRows::Edit;
    const Unit unit = m_unit();
    DefaultUnitID = m_unit;
    if (edit == AllLevels) {
        for (int row = 0; row < ChannelCount; ++row) {
            if (const Channel channel = unit.channel(row); channel.isOn())
                channel.setDimspeed(AllLevelsFade);
        }
    }
    if (edit == Level || edit == AllLevels)
        SetLumivestaLights(unit);
}

void DefaultPage::makeColourPopups(QWidget* page)
{
    place(makeControl<GreyLabel>(page, "MyStaticText311", {}, t_color(), SmallText, Qt::AlignHCenter),
          {453, 121, 70, 20}, FollowsRight);
    for (int row = 0; row < m_rows->shownRows(); ++row) {
        auto* popup = makeControl<MyColorPopupMenu>(page, "MyColorPopupMenu1", spokenName(t_color(), row));
        place(popup, {453, topOf(row), 70, 20}, FollowsRight);
        popup->setCurrentIndex(std::max(popup->findData(m_unit().channel(row).color().toLower()), 0));
        bindPopup(popup, ColourChosen, row, "color");
    }
}

void DefaultPage::makeWattPopups(QWidget* page)
{
    place(makeControl<GreyLabel>(page, "MyStaticText3111", {}, "Watt", SmallText, Qt::AlignHCenter), {527, 121, 50, 20},
          FollowsRight);
    for (int row = 0; row < m_rows->shownRows(); ++row) {
        auto* popup = makeControl<QComboBox>(page, "MyWattPopupMenu", spokenName("Watt", row));
        place(popup, {529, topOf(row), 56, 20}, FollowsRight);
        for (int watts = 0; watts <= MostWatts; ++watts)
            popup->addItem(QString::number(watts) + 'W', watts);
        if (const double watts = m_unit().channel(row).watt(); watts > 0 && watts <= MostWatts)
            popup->setCurrentIndex(toInteger(watts));
        bindPopup(popup, WattageChosen, row, "watt");
    }
}

void DefaultPage::bindPopup(QComboBox* popup, int code, int row, const char* attribute)
{
    popup->setFont(uiFont(SmallText));
    onUserChange(popup, code, [=, this](int choice) {
        for (const Unit unit : entryAndCopies(m_unit()))
            unit.channel(row).set(attribute, popup->itemData(choice).toString());
        SaveLumivestaLightXML();
    });
}

void DefaultPage::makePencils(QWidget* page)
{
    for (int row = 0; row < m_rows->shownRows(); ++row) {
        auto* pencil =
            makeControl<PictureButton>(page, "EditCanvas", spokenName("Rename channel", row), pictures::edit_16x16());
        place(pencil, {189, topOf(row), 16, 16});
        connect(pencil, &PictureButton::pressed, this, [this, row, pencil] {
            if (Ch_name_fld->isEditing())
                Ch_name_fld->commit();
            else
                beginRenaming(row, pencil->y());
        });
    }
    // A loss of focus leaves the field open: the wheel, which scrolls the page, takes the focus.
    Ch_name_fld = makeControl<RenameField>(
        page, "Ch_name_fld", "Channel name", [this] { return m_unit().channel(ActiveNameNr).name(); }, "Untitled");
    place(Ch_name_fld, {57, topOf(0), 125, 22});
    connect(Ch_name_fld, &RenameField::renamed, this, [this](const QString& name) {
        SetChannelName(ActiveNameNr, name);
        m_rows->setCaption(ActiveNameNr, name);
        emit channelRenamed(ActiveNameNr, name);
    });
}

void DefaultPage::beginRenaming(int row, int top)
{
    ActiveNameNr = row;
    Ch_name_fld->move(Ch_name_fld->x(), top);
    Ch_name_fld->beginEditing();
}

void DefaultPage::endRenaming()
{
    Ch_name_fld->endEditing();
}

void DefaultPage::SetChannelName(int row, const QString& name)
{
    for (const Unit unit : entryAndCopies(m_unit()))
        unit.channel(row).setText(name);
}

}  // namespace lumivesta
