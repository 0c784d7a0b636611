#include "core/prefs.h"

#include "core/document.h"
#include "core/notices.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

namespace lumivesta::prefs {

namespace {

constexpr const char* RootName = "Lumivesta";

std::optional<Document> prefsXML;

QString prefsfile()
{
    return dataPath("Lumivesta_prefs.xml");
}

void saveprefs()
{
    prefsXML->save(prefsfile());
}

bool innitiateprefs()
{
    prefsXML.emplace();
    makePrivateFolder(prefsfolder());
    if (!QFileInfo::exists(prefsfile())) {
        prefsXML->reset(RootName);
        saveprefs();
        return QFileInfo::exists(prefsfile());
    }
    if (prefsXML->parse(readFile(prefsfile()).value_or(QByteArray())))
        return true;
    showMessage("XmlException");
    return false;
}

Document& store()
{
    if (!prefsXML && !innitiateprefs())
        showMessage("Could not innitiate prefs.");
    return *prefsXML;
}

Element elementOf(const char* key)
{
    return Element(store().xml().find_node([key](XmlNode node) { return qstrcmp(node.name(), key) == 0; }));
}

}  // namespace

QString prefsfolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Lumivesta";
}

QString dataPath(const QString& name)
{
    return prefsfolder() + '/' + name;
}

QString getprefsvalue(const char* key)
{
    return *key ? elementOf(key).text() : QString();
}

void setprefsvalue(const char* key, const QString& value)
{
    if (!*key)
        return showMessage("Can not set prefs, the element name was empty.");
    if (!isReadable())
        return;
    Element element = elementOf(key);
    if (!element)
        element = Element(store().xml().child(RootName)).append(key);
    if (!element)
        return showMessage("Nil Object Exception");
    element.setText(value);
    saveprefs();
}

double number(const char* key)
{
    return leadingNumber(getprefsvalue(key));
}

bool isReadable()
{
    return static_cast<bool>(store().root());
}

}  // namespace lumivesta::prefs
