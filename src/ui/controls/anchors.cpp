#include "ui/controls/anchors.h"

#include "ui/controls/panel.h"

#include <QEvent>

namespace lumivesta {

namespace {

constexpr const char* AnchorsProperty = "anchors";
constexpr const char* SettledSizeProperty = "settledSize";

/// Moves and stretches the anchored children by what the widget has grown since the last call.
void settle(QWidget* widget)
{
    const QSize before = widget->property(SettledSizeProperty).toSize();
    if (!before.isValid() || before == widget->size())
        return;
    widget->setProperty(SettledSizeProperty, widget->size());
    const QSize growth = widget->size() - before;

    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto anchors = Anchors::fromInt(child->property(AnchorsProperty).toInt());
        const int right = anchors.testFlag(Anchor::Right) ? growth.width() : 0;
        const int bottom = anchors.testFlag(Anchor::Bottom) ? growth.height() : 0;
        const int left = anchors.testFlag(Anchor::Left) ? 0 : right;
        const int top = anchors.testFlag(Anchor::Top) ? 0 : bottom;
        if (right != 0 || bottom != 0)
            setFrame(child, child->geometry().adjusted(left, top, right, bottom));
    }
}

class ResizeFollower : public QObject {
public:
    explicit ResizeFollower(QWidget* widget) : QObject(widget)
    {
        widget->setProperty(SettledSizeProperty, widget->size());
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* widget, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            settle(static_cast<QWidget*>(widget));
        return false;
    }
};

QPoint positionInPanel(QWidget* widget)
{
    for (QWidget* outer = widget; outer; outer = outer->parentWidget()) {
        if (qobject_cast<Panel*>(outer))
            return widget->mapTo(outer, QPoint());
    }
    return {};
}

}  // namespace

void place(QWidget* control, QRect rect, Anchors anchors)
{
    QWidget* parent = control->parentWidget();
    if (!parent->property(SettledSizeProperty).isValid())
        new ResizeFollower(parent);
    settle(parent);
    control->setProperty(AnchorsProperty, anchors.toInt());
    setFrame(control, rect.translated(-positionInPanel(parent)));
}

void setFrame(QWidget* widget, QRect rect)
{
    widget->setGeometry(rect);
    settle(widget);
}

}  // namespace lumivesta
