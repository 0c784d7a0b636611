#include "ui/setting/transfer_dialogs.h"

#include "core/lights_document.h"
#include "core/ui_texts.h"
#include "settings/transfer.h"
#include "ui/controls/anchors.h"
#include "ui/controls/file_dialog.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"
#include "ui/main/main_window.h"

#include <QGridLayout>

namespace lumivesta {

namespace {

/// Of the program's own, which has room for a warning.
QFileDialog* makeTransferDialog(const char* name, const QString& title, void (*useFile)(const QString&))
{
    QFileDialog* dialog = makeFileDialog(mainWindow(), name, title);
    dialog->setDirectory(QDir::home());
    dialog->setNameFilter("XML (*.xml)");
    dialog->setLabelText(QFileDialog::Reject, t_Cancel());
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, useFile);
    return dialog;
}

}  // namespace

void ExportLumivestaLights()
{
    QFileDialog* dialog = makeTransferDialog("ExportDialog", t_ExportLightSettings1(), exportLightsDocument);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setLabelText(QFileDialog::Accept, t_Save());
    dialog->setDefaultSuffix("xml");
    dialog->selectFile(QFileInfo(LumivestaLightXMLFile).fileName());
    dialog->open();
}

void ImportLumivestaLights()
{
    QFileDialog* dialog = makeTransferDialog("ImportDialog", t_ImportLightSettings1(), importLightsDocument);
    dialog->setFileMode(QFileDialog::ExistingFile);

    auto* warning = makeControl<MyStaticText>(dialog, "ImportWarning", t_importwarning(), t_importwarning());
    warning->setFont(uiFont(theTextSize, true));
    warning->setWordWrap(true);
    auto* grid = static_cast<QGridLayout*>(dialog->layout());
    grid->addWidget(warning, grid->rowCount(), 0, 1, -1);
    dialog->open();
}

}  // namespace lumivesta
