#include "settings/transfer.h"

#include "core/lights_document.h"
#include "core/notices.h"
#include "core/ui_texts.h"
#include "platform/files.h"
#include "settings/apply.h"

#include <QFileInfo>

namespace lumivesta {

namespace {

/// Zones and scenarios came later, so an old export may lack them.
bool isCompatible(const Document& document)
{
    const Element root = Element(document.xml()).childNamed(LightsRootName);
    return root.childNamed("myunits").childNamed("units") && root.childNamed("mysettings") &&
           root.childNamed("myschedules");
}

}  // namespace

void exportLightsDocument(const QString& file)
{
    // An export that could not be imported again would be no copy.
    Document::Unreadable why{};
    const std::optional<QByteArray> bytes = LumivestaLightXML->readableBytes(&why);
    if (!bytes && why == Document::Unreadable::TooLarge)
        showMessage("Could not save " + file + ", as it would be larger than " + largestReadText() + ".");
    else if (!bytes || !writeFileAtomically(file, *bytes))
        showMessage("Could not save " + file + ".");
}

void importLightsDocument(const QString& file)
{
    const std::optional<QByteArray> bytes = readFile(file);
    // Such a file may well be a lights document: the user is told why it is not taken, rather than that it is none.
    if (!bytes && QFileInfo(file).size() > LargestReadFile)
        return showMessage("Sorry, the file you selected is larger than " + largestReadText() + ".");
    Document imported;
    if (!imported.parse(bytes.value_or(QByteArray())) || !isCompatible(imported))
        return showMessage(t_FileNotCompatible());
    imported.root().node().set_name(LightsRootName);
    repairLightsDocument(imported.root());
    // It would replace the lights document in memory alone, and be gone at the next start.
    Document::Unreadable why{};
    if (!imported.readableBytes(&why)) {
        return showMessage(why == Document::Unreadable::TooLarge
                               ? "Sorry, the file you selected would grow larger than " + largestReadText() +
                                     " once it is saved."
                               : t_FileNotCompatible());
    }

    emit lightsNotices()->aboutToBeReplaced();
    clearActiveSetting();
    *LumivestaLightXML = std::move(imported);
    // What was read from the old document's elements must not be taken for the new one's.
    noteDocumentEdit();
    emit lightsNotices()->replaced();
    SaveLumivestaLightXML();
}

}  // namespace lumivesta
