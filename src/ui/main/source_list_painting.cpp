#include "core/pictures.h"
#include "ui/controls/gradients.h"
#include "ui/controls/theme.h"
#include "ui/main/source_list.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace lumivesta {

namespace {

constexpr RowGradient Inactive{{168, 168, 168}, {121, 121, 121}, {145, 145, 145}};
constexpr RowGradient Unfocused{{181, 196, 227}, {133, 153, 191}, {165, 180, 212}};
constexpr RowGradient StrongBlue{{91, 146, 213}, {28, 88, 174}, {69, 128, 200}};
constexpr RowGradient PaleBlue{{162, 177, 207}, {111, 130, 170}, {145, 160, 192}};
constexpr RowGradient FlatBadge{{136, 153, 188}, {136, 153, 188}, {136, 153, 188}};
constexpr RowGradient Black{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
constexpr QColor CategoryText{90, 102, 121};
constexpr int RightMargin = 5;

RowGradient inStyle(int style, const RowGradient& ofStyle0)
{
    return style == 0 ? ofStyle0 : style == 1 ? PaleBlue : Black;
}

int widthOf(const QImage& picture)
{
    return picture.deviceIndependentSize().toSize().width();
}

/// Left of the row's content, which is the painter's origin.
void drawTriangle(QPainter& painter, int rowHeight, bool expanded, QColor colour)
{
    const QPointF centre(-12, rowHeight / 2.0);
    const QPolygonF triangle = expanded ? QPolygonF({{-4.5, -3}, {4.5, -3}, {0, 4}})  //
                                        : QPolygonF({{-3, -4.5}, {-3, 4.5}, {4, 0}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(triangle.translated(centre));
}

}  // namespace

RowGradient AppleListbox::selectionGradient() const
{
    if (!isActiveWindow() || !isEnabled())
        return Inactive;
    return hasFocus() ? inStyle(Style, StrongBlue) : Unfocused;
}

RowGradient AppleListbox::badgeGradient() const
{
    return isActiveWindow() && isEnabled() ? inStyle(Style, FlatBadge) : Inactive;
}

int AppleListbox::cellWidth(const RowPointer& row) const
{
    return viewport()->width() - IndentWidth * row->IndentLevel();
}

/// A null picture when the row shows no button.
QImage AppleListbox::buttonPicture(const RowPointer& row, bool hovered) const
{
    using namespace pictures;
    const bool selected = row == m_selectedRow;
    if (row->Ejectable() && hovered)
        return selected ? button_eject_rounded_selected() : button_eject_rounded_unselected();
    if (row->Ejectable())
        return selected ? button_eject_selected() : button_eject_unselected();
    if (selected && row->HasLinkButton())
        return button_link();
    if (selected && row->HasUpdateButton())
        return hovered ? button_update_selected() : button_update_unselected();
    return {};
}

int AppleListbox::buttonRight(const RowPointer& row) const
{
    const bool besideBadge = ShowNewItems && row->NumberOfNewItems > 0 && !row->Ejectable();
    return cellWidth(row) - (besideBadge ? row->NewItemsBubbleWidth + 8 : RightMargin);
}

bool AppleListbox::isMouseOnButton(const RowPointer& row) const
{
    const int right = buttonRight(row);
    return row == GetChildAtRowNumber(MouseOverRow) && MouseX > right - widthOf(buttonPicture(row, true)) &&
           MouseX < right;
}

void AppleListbox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), colours::Beige);
    for (int number = verticalScrollBar()->value(); number < ListCount() && rowRect(number).top() < height();
         ++number) {
        painter.save();
        painter.setClipRect(rowRect(number));
        painter.translate(rowRect(number).topLeft());
        paintRow(painter, number);
        painter.restore();
    }
}

void AppleListbox::paintRow(QPainter& painter, int number)
{
    const RowPointer row = GetChildAtRowNumber(number);
    if (row == m_selectedRow)
        HighlightRowWithGradient(painter, {0, 0, viewport()->width(), DefaultRowHeight}, selectionGradient());
    emit CellBackgroundPaint(&painter, number);

    const int indent = IndentWidth * row->IndentLevel();
    painter.translate(indent, 0);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    DrawRow(painter, row);
    if (ShowNewItems && !row->Expanded())
        DrawNewItems(painter, row);
    drawButton(painter, row);

    row->Left = x() + indent;
    row->Top = y() + number * DefaultRowHeight;
    row->Height = DefaultRowHeight;
    emit CellTextPaint(&painter, number);
}

void AppleListbox::DrawRow(QPainter& painter, const RowPointer& row) const
{
    const bool selected = row == m_selectedRow;
    if (row->IsFolder())
        drawTriangle(painter, DefaultRowHeight, row->Expanded(), selected ? Qt::white : QColor(110, 104, 98));

    const bool hasIcon = !row->IsCategory() && !row->Icon.isNull();
    if (hasIcon)
        painter.drawImage(0, 3, row->Icon);
    const QFont font = uiFont(theTextSize, selected || row->IsCategory());
    const QColor colour = selected ? Qt::white : row->IsCategory() ? CategoryText : Qt::black;
    const QFontMetrics metrics(font);
    const int left = hasIcon ? 20 : 0;
    drawText(painter, {left, metrics.height()}, metrics.elidedText(row->Text, Qt::ElideRight, cellWidth(row) - left),
             font, colour);
}

void AppleListbox::DrawNewItems(QPainter& painter, const RowPointer& row) const
{
    constexpr int LabelSize = 11;
    if (row->TotalNewItems() == 0)
        return;
    const bool selected = row == m_selectedRow;
    const QString label = QString::number(row->TotalNewItems());
    const QFontMetrics rowText(uiFont(theTextSize, true));
    const QSize size(rowText.horizontalAdvance(label) + 9, rowText.height() + 1);
    const QRect badge({cellWidth(row) - size.width() - RightMargin, (DefaultRowHeight - size.height()) / 2}, size);

    QImage fill(size, QImage::Format_RGB32);
    fill.fill(Qt::white);
    if (QPainter filler(&fill); !selected)
        HighlightRowWithGradient(filler, fill.rect(), badgeGradient());
    QPainterPath pill;
    pill.addRoundedRect(badge, 6.5, 6.5);
    painter.setBrushOrigin(badge.topLeft());
    painter.fillPath(pill, fill);

    const QFont font = uiFont(LabelSize, true);
    const QPoint baseline((size.width() - QFontMetrics(font).horizontalAdvance(label)) / 2, LabelSize);
    drawText(painter, badge.topLeft() + baseline, label, font,
             selected ? inStyle(Style, StrongBlue).bottom : Qt::white);
    row->NewItemsBubbleWidth = size.width();
}

void AppleListbox::drawButton(QPainter& painter, const RowPointer& row)
{
    const bool hovered = isMouseOnButton(row);
    const QImage picture = buttonPicture(row, hovered);
    painter.drawImage(buttonRight(row) - widthOf(picture), 0, picture);
    if (!hovered)
        return;
    if (row->Ejectable())
        emit HoveringOverEjectButton(row);
    else if (row->HasLinkButton())
        emit HoveringOverLinkButton(row);
    else
        emit HoveringOverUpdateButton(row);
}

}  // namespace lumivesta
