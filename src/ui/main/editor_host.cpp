#include "ui/main/editor_host.h"

#include "core/lights_document.h"
#include "core/ui_texts.h"
#include "settings/setting_records.h"
#include "ui/controls/panel.h"
#include "ui/controls/text_controls.h"
#include "ui/main/navigation_state.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace lumivesta {

namespace {
constexpr int NameTop = 10;
constexpr int PixelsPerNotch = 96;  // three channel rows
}  // namespace

MainContainerControl::MainContainerControl(QScrollBar* scrollBar, QWidget* parent)
    : QWidget(parent), SettingName(makeControl<MyStaticText>(this, "SettingName", t_LightSetting(), "Untitled")),
      SettingNameFld(makeControl<RenameField>(
          this, "SettingNameFld", t_LightSetting(), SettingName,
          [] { return settingAt(LumivestaLightSettingIndex).name(); }, "Untitled Setting")),
      m_scrollBar(scrollBar)
{
    resize(DesignSize);
    setFocusPolicy(Qt::ClickFocus);
    place(SettingName, {20, NameTop, 274, 20}, Anchor::Left | Anchor::Right);
    place(SettingNameFld, {23, NameTop, 265, 22}, Anchor::Left | Anchor::Right);
    SettingName->setAlignment(Qt::AlignCenter);
    SettingNameFld->setAlignment(Qt::AlignCenter);
    closePage();

    connect(scrollBar, &QScrollBar::valueChanged, this, &MainContainerControl::scrollTo);
    connect(SettingNameFld, &RenameField::renamed, this,
            [](const QString& name) { renameLightSetting(settingAt(LumivestaLightSettingIndex), name); });
}

void MainContainerControl::stack(Panel* panel, int top, int height)
{
    panel->embed(this, {0, top - m_scrollPosition, width(), height}, Anchor::Left | Anchor::Top | Anchor::Right);
}

void MainContainerControl::showSettingName()
{
    SettingName->setText(settingAt(LumivestaLightSettingIndex).name());
    SettingName->show();
}

void MainContainerControl::showPage(int pageHeight)
{
    m_pageHeight = pageHeight;
    updateScrollRange();
    m_scrollBar->setValue(0);
    m_scrollBar->show();
    show();
}

void MainContainerControl::closePage()
{
    SettingNameFld->endEditing();
    closePanelsIn(this);
    SettingName->hide();
    hide();
    m_scrollBar->hide();
    m_pageHeight = 0;
    updateScrollRange();
}

void MainContainerControl::scrollTo(int position)
{
    const QPoint shift(0, std::exchange(m_scrollPosition, position) - position);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            child->move(child->pos() + shift);
    }
}

void MainContainerControl::updateScrollRange()
{
    m_scrollBar->setMaximum(std::max(m_pageHeight - height(), 0));
}

void MainContainerControl::resizeEvent(QResizeEvent*)
{
    updateScrollRange();
}

void MainContainerControl::wheelEvent(QWheelEvent* event)
{
    // A key must not change a control that has been scrolled out of sight.
    setFocus();
    m_scrollBar->setValue(m_scrollBar->value() -
                          event->angleDelta().y() * PixelsPerNotch / QWheelEvent::DefaultDeltasPerStep);
}

}  // namespace lumivesta
