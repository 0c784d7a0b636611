#include "ui/media/movie_list.h"

#include "core/file_types.h"
#include "core/pictures.h"
#include "core/ui_texts.h"
#include "media/movie_importer.h"
#include "media/movies_document.h"
#include "ui/controls/striped_list.h"
#include "ui/controls/theme.h"
#include "ui/main/main_window.h"

#include <QPainter>

namespace lumivesta {

namespace {

constexpr int LengthColumn = 1;

QString lengthText(int seconds)
{
    return QString::asprintf("%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

/// Writes the hint on the first empty row.
class MovieListBox : public StripedList {
public:
    using StripedList::StripedList;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        StripedList::paintEvent(event);
        const int top = rowCount() == 0 ? 0 : cellRect(rowCount() - 1, 0).bottom() + 1;
        QPainter painter(viewport());
        drawText(painter, {25, top + 20}, t_DropYourMovies(), uiFont(theTextSize), colours::Red);
    }
};

}  // namespace

LumivestaMovieListControler::LumivestaMovieListControler()
    : Panel({620, 212}), LumivestaMovieListBox(makeControl<MovieListBox>(this, "LumivestaMovieListBox", t_Movies()))
{
    place(LumivestaMovieListBox, rect(), Anchor::All);
    LumivestaMovieListBox->setFrameShape(QFrame::NoFrame);
    LumivestaMovieListBox->setColumns("*,80");
    LumivestaMovieListBox->setRowHeight(30);
    LumivestaMovieListBox->acceptFiles(FileTypes1::movieTypes());
    LumivestaMovieListBox->setAccessibleDescription(t_DropYourMovies());
    appendNewMovies();

    connect(LumivestaMovieListBox, &StripedList::filesDropped, MyMovieImporter, &MovieImporter::add);
    connect(MyMovieImporter, &MovieImporter::movieAdded, lifetime(), [this] {
        appendNewMovies();
        LumivestaMovieListBox->scrollToBottom();
    });
}

void LumivestaMovieListControler::appendNewMovies()
{
    const QIcon icon(QPixmap::fromImage(pictures::video_16x16()));
    const std::vector<Movie> movies = allMovies();
    for (int n = LumivestaMovieListBox->rowCount(); n < std::ssize(movies); ++n) {
        QTreeWidgetItem* row =
            LumivestaMovieListBox->addRow({movies[n].name(), lengthText(std::max(movies[n].dur(), 0))});
        row->setIcon(0, icon);
        row->setTextAlignment(LengthColumn, Qt::AlignCenter);
    }
    LumivestaMovieListBox->viewport()->update();
}

void ShowLumivestaMovieList()
{
    MyLumivestaMovieListControler.close();
    MyLumivestaMovieListControler = new LumivestaMovieListControler;
    mainWindow()->showPanel(MyLumivestaMovieListControler.get());
}

}  // namespace lumivesta
