#pragma once

#include "core/records.h"
#include "ui/controls/channel_row_style.h"

#include <QObject>
#include <array>
#include <functional>

class QCheckBox;
class QSlider;

namespace lumivesta {

class MixedCheckBox;

/// The rows that edit the twelve channels of a record, under a head row for all of them at once. They fill themselves
/// and write the user's changes into the record; sending and saving are for whoever listens to `edited`.
class ChannelRows : public QObject {
    Q_OBJECT

public:
    static constexpr int Pitch = 32;

    enum class Edit { Level, AllLevels, Fade, AllFades, Switch, AllSwitches };

    /// `parent`, which is placed already, takes the controls. `record` looks up the owner of the channels for each
    /// change; when it finds none, nothing is written or announced.
    ChannelRows(QWidget* parent, const ChannelRowStyle& style, std::function<Element()> record);

    int shownRows() const { return m_style.shownRows; }

    /// Does nothing for a row that is not shown.
    void setCaption(int row, const QString& text);

    /// Gives every channel, on or off, a new level and shows the mean, without announcing an edit.
    void setLevels(const std::function<int(Channel channel, int shownLevel)>& levelOf);

signals:
    /// Once for each change by the user, when the record holds it.
    void edited(lumivesta::ChannelRows::Edit edit);

private:
    /// The levels or the fades. A row that is not shown has a position but no slider, since a page can hold
    /// a thousand rows.
    struct SliderColumn {
        const char* attribute;
        int most = 0;
        QSlider* head = nullptr;
        std::array<QSlider*, ChannelCount> sliders{};
        std::array<int, ChannelCount> positions{};

        /// Says whether the row moved.
        bool show(int row, int position);
        void showMean(int rows) const;
        void store(Channel channel, int row, int position);
    };

    void makeHead(QWidget* parent);
    void makeRows(QWidget* parent);
    void makeFades(QWidget* parent);
    void fill();

    /// Runs a change by the user on the record, and announces it.
    void edit(Edit kind, const std::function<void(Element record)>& change);
    void setAllLevels(Element record, int level);
    void setAllFades(Element record, int fade);
    void switchRows(Element record, int first, int count, bool on);

    void showSwitch(int row, bool on);
    void showSwitchCount();

    ChannelRowStyle m_style;
    std::function<Element()> m_record;
    SliderColumn m_levels{"value", FullLevel};
    SliderColumn m_fades{"dimspeed", m_style.mostFade};
    MixedCheckBox* m_allBoxes = nullptr;
    std::array<QCheckBox*, ChannelCount> m_boxes{};
    std::array<bool, ChannelCount> m_on{};
};

}  // namespace lumivesta
