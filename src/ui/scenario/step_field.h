#pragma once

#include "ui/controls/text_controls.h"

namespace lumivesta {

/// A field for the number of a scenario's step: it takes digits only.
class StepField : public MyEditField {
    Q_OBJECT

public:
    explicit StepField(QWidget* parent);

    /// 0 while the field is empty.
    int step() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace lumivesta
