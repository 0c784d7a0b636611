#include "ui/controls/status_rows.h"

#include "ui/controls/text_controls.h"

namespace lumivesta {

MyStaticText* addStatusCaption(QWidget* page, const char* name, const QString& text, int top)
{
    auto* caption = makeControl<MyStaticText>(page, name, {}, text);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(caption, {20, top, 135, 20});
    return caption;
}

}  // namespace lumivesta
