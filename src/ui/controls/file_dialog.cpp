#include "ui/controls/file_dialog.h"

#include "ui/controls/anchors.h"

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace lumivesta {

namespace {

class TypesByName : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return icon(info.isRoot() ? Drive : info.isDir() ? Folder : File);
        const QMimeType type = byName(info);
        return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(File)));
    }

    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType type = byName(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    static QMimeType byName(const QFileInfo& info)
    {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
};

}  // namespace

QFileDialog* makeFileDialog(QWidget* parent, const char* name, const QString& title)
{
    // No dialog owns it, since the model's thread asks it as well; and it outlives the application's icons.
    static auto* const typesByName = new TypesByName;
    auto* dialog = makeControl<QFileDialog>(parent, name, title);
    // The desktop's own dialog would type the files as it likes.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(typesByName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    return dialog;
}

}  // namespace lumivesta
