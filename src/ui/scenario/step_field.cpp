#include "ui/scenario/step_field.h"

#include "core/numbers.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace lumivesta {

StepField::StepField(QWidget* parent) : MyEditField(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
}

int StepField::step() const
{
    return toInteger(leadingNumber(text()));
}

void StepField::keyPressEvent(QKeyEvent* event)
{
    MyEditField::keyPressEvent(event);
    // Or the list around an open cell would take the arrow keys and select another row.
    event->accept();
}

}  // namespace lumivesta
