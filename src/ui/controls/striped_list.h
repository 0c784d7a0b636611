#pragma once

#include <QTreeWidget>
#include <functional>

namespace lumivesta {

/// The list of every panel: rows of text cells on stripes that go on below the last row, with at most one selected.
/// A row is a top-level item, for whoever needs its icon, check box, flags or data.
class StripedList : public QTreeWidget {
    Q_OBJECT

public:
    explicit StripedList(QWidget* parent);

    /// Widths as in "0,*,30%,54": hidden, an equal share of the rest, a share of the whole, pixels.
    /// Without headings the list has no heading row.
    void setColumns(const QString& widths, const QStringList& headings = {});
    /// Lets the user drag the borders between the headings.
    void makeColumnsResizable();
    void setRowHeight(int height);
    void setStripes(QColor even, QColor odd);
    /// Whether the selected row gets the grey gradient; at first it does.
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }

    /// Draws a cell before the list draws the cell's text. The painter's origin is the cell's top-left corner.
    std::function<void(QPainter& painter, QSize cell, int row, int column)> paintCell;

    /// Sees each left press on a row first, with the position inside the cell. True keeps the press from the list.
    std::function<bool(int row, int column, QPoint position)> pressCell;

    /// Set, it lets rows be dragged out of the list as this plain text.
    std::function<QString(int row)> dragText;

    void setReorderable(bool reorderable) { m_reorderable = reorderable; }
    /// Accepts dropped files of the named `FileTypes1` types.
    void acceptFiles(const QStringList& typeNames) { m_fileTypes = typeNames; }
    /// Accepts dropped data of a MIME type, in preference to files that come with it.
    void acceptData(const QString& mimeType) { m_dataType = mimeType; }

    int rowCount() const { return topLevelItemCount(); }
    QTreeWidgetItem* addRow(const QStringList& cells = {});
    /// Leaves nothing selected if the row was.
    void removeRow(int row);
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    QRect cellRect(int row, int column) const;

    /// -1 for none.
    int selectedRow() const;
    void selectRow(int row);

    /// What a drag of the row carries.
    std::unique_ptr<QMimeData> dragData(int row) const;

signals:
    void selectedRowChanged(int row);
    /// The user has dragged a row, which now stands at `to`.
    void rowMoved(int from, int to);
    void filesDropped(const QStringList& paths);
    void dataDropped(const QByteArray& data);

protected:
    /// False once the last press has begun a drag.
    bool pressStayedClick() const { return !m_dragged; }

    void paintEvent(QPaintEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void layOutColumns();
    void moveBorder(int column, int oldWidth, int newWidth);
    bool pressIsTaken(const QMouseEvent& event);
    QString ownRowType() const;
    QStringList acceptedFiles(const QMimeData& data) const;
    int gapAt(QPointF position) const;
    void showGap(int gap);
    void moveRow(int from, int gap);

    QStringList m_widths;
    bool m_layingOut = false;
    int m_rowHeight = 0;
    QColor m_stripes[2];
    bool m_highlighted = true;
    bool m_reorderable = false;
    QStringList m_fileTypes;
    QString m_dataType;
    int m_pressedRow = -1;
    QPoint m_pressPosition;
    bool m_dragged = false;
    int m_shownGap = -1;  // where a dragged row would go
};

}  // namespace lumivesta
