#include "ui/main/main_window.h"

#include "core/notices.h"
#include "core/numbers.h"
#include "core/prefs.h"
#include "core/ui_texts.h"
#include "core/version.h"
#include "ui/controls/panel.h"
#include "ui/controls/theme.h"
#include "ui/main/bars.h"
#include "ui/main/editor_host.h"
#include "ui/main/menu_bar.h"
#include "ui/main/navigation_state.h"
#include "ui/main/news_view.h"
#include "ui/main/source_list.h"

#include <QScrollBar>

namespace lumivesta {

namespace {

constexpr QSize DesignSize{850, 580};
constexpr QSize SmallestSize{850, 480};
constexpr QSize LargestSize{32000, 32000};

MainWindow* instance = nullptr;

}  // namespace

MainWindow* mainWindow()
{
    return instance;
}

MainWindow::MainWindow() : menus(new MainMenuBar(this))
{
    instance = this;
    setWindowTitle(getLumivestaVersion());
    setMenuBar(menus);
    auto* area = new QWidget(this);
    setCentralWidget(area);
    area->resize(DesignSize);
    setMinimumSize(withMenuBar(SmallestSize));
    setMaximumSize(withMenuBar(LargestSize));
    resize(withMenuBar(DesignSize));

    AppleListbox1 = makeControl<AppleListbox>(area, "AppleListbox1", "Sections");
    auto* Separator1 = makeControl<QFrame>(area, "Separator1", {});
    MainHTMLViewer = makeControl<NewsView>(area, "MainHTMLViewer", t_LatestNews());
    ScrollBar1 = makeControl<QScrollBar>(area, "ScrollBar1", "Page position", Qt::Vertical);
    MainContainerControl1 = makeControl<MainContainerControl>(area, "MainContainerControl1", "Editor", ScrollBar1);
    TopCC0 = makeControl<TopContainerControl>(area, "TopCC0", "Header");
    BotCC0 = makeControl<BotContainerControl>(area, "BotCC0", "Footer");

    using enum Anchor;
    place(AppleListbox1, {0, 100, SourceListWidth, 420}, Top | Bottom);
    place(Separator1, {SourceListWidth, 100, 1, 420}, Top | Bottom);
    place(MainHTMLViewer, {240, 100, 610, 420}, All);
    place(MainContainerControl1, {240, 100, 594, 420}, All);
    place(ScrollBar1, {834, 100, 16, 420}, Top | Right | Bottom);
    place(TopCC0, {0, 0, 850, TopContainerControl::Height}, Left | Top | Right);
    place(BotCC0, {0, 520, 850, BotContainerControl::Height}, Left | Right | Bottom);

    AppleListbox1->DefaultRowHeight = theTextSize + 10;
    AppleListbox1->setFocus();
    Separator1->setFrameShape(QFrame::VLine);
    Separator1->setForegroundRole(QPalette::Mid);
    ScrollBar1->setPageStep(530);
    ScrollBar1->setFocusPolicy(Qt::TabFocus);
    MainHTMLViewer->hide();

    connect(MainHTMLViewer, &NewsView::loaded, this, [this] {
        // A new light setting can be open with no row selected.
        if (AppleListbox1->ListIndex() < 0 && MainContainerControl1->isHidden())
            MainHTMLViewer->show();
    });
    connect(notices(), &Notices::headerChanged, TopCC0, qOverload<>(&QWidget::update));
    connect(notices(), &Notices::footerChanged, BotCC0, qOverload<>(&QWidget::update));
}

MainWindow::~MainWindow()
{
    // The panels go first, while there is still a main window for them to speak to.
    delete takeCentralWidget();
    instance = nullptr;
}

QRect MainWindow::contentArea() const
{
    return centralWidget()->rect().marginsRemoved(
        {SourceListWidth + 1, TopContainerControl::Height, 0, BotContainerControl::Height});
}

QSize MainWindow::withMenuBar(QSize size) const
{
    return size + QSize(0, menus->isNativeMenuBar() ? 0 : menus->sizeHint().height());
}

void MainWindow::showPanel(Panel* panel)
{
    ScrollBar1->hide();
    panel->embed(centralWidget(), contentArea());
}

void MainWindow::CleanUpUI()
{
    // While the indices still name their records, so that what the panels commit goes to the right one.
    MainContainerControl1->closePage();
    closePanelsIn(centralWidget());
    LumivestaLightUnitIndex = LumivestaLightSettingIndex = LumivestaZoneIndex = -1;
    add = remove = add1 = remove1 = false;
    RefreshBot();
}

void MainWindow::showAtStoredSize()
{
    const QSize stored(toInteger(prefs::number("WindowWidth")), toInteger(prefs::number("WindowHeight")));
    if (stored.expandedTo(SmallestSize) == stored)
        resize(withMenuBar(stored.boundedTo(LargestSize)));
    show();
    m_storesSize = true;
}

void MainWindow::resizeEvent(QResizeEvent*)
{
    if (!m_storesSize)
        return;
    prefs::setprefsvalue("WindowWidth", QString::number(centralWidget()->width()));
    prefs::setprefsvalue("WindowHeight", QString::number(centralWidget()->height()));
}

void MainWindow::closeEvent(QCloseEvent*)
{
    emit closed();
}

}  // namespace lumivesta
