#include "core/notices.h"

namespace lumivesta {

Notices* notices()
{
    static Notices instance;
    return &instance;
}

void showMessage(const QString& text)
{
    emit notices()->messageDue(text);
}

void RefreshTop()
{
    emit notices()->headerChanged();
}

void RefreshBot()
{
    emit notices()->footerChanged();
}

void reportFailure(const char* operation)
{
    showMessage(QString("An exception error ocurred in %1.").arg(operation));
}

}  // namespace lumivesta
