#include "settings/transfer.h"

#include "core/lights_document.h"
#include "core/notices.h"
#include "core/ui_texts.h"
#include "platform/files.h"
#include "settings/apply.h"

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
    const std::optional<QByteArray> bytes = LumivestaLightXML->readableBytes();
    if (!bytes || !writeFileAtomically(file, *bytes))
        showMessage("Could not save " + file + ".");
}

void importLightsDocument(const QString& file)
{
    Document imported;
    if (!imported.parse(readFile(file).value_or(QByteArray())) || !isCompatible(imported))
        return showMessage(t_FileNotCompatible());
    imported.root().node().set_name(LightsRootName);
    repairLightsDocument(imported.root());
    // It would replace the lights document in memory alone, and be gone at the next start.
    if (!imported.readableBytes())
        return showMessage(t_FileNotCompatible());

    emit lightsNotices()->aboutToBeReplaced();
    clearActiveSetting();
    *LumivestaLightXML = std::move(imported);
    // What was read from the old document's elements must not be taken for the new one's.
    noteDocumentEdit();
    emit lightsNotices()->replaced();
    SaveLumivestaLightXML();
}

}  // namespace lumivesta
