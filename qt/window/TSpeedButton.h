#pragma once

#include "qt/shell/NotifyEvent.h"

#include <QAbstractButton>

namespace lorvane::qt {

// A flat button: no border until the pointer is over it, a raised edge while
// it is, a sunken one while it is held down. It never takes the focus.
class TSpeedButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    shell::NotifyEvent OnClick;

    // Runs OnClick at once, as a click from code: nothing is drawn.
    void Click();

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace lorvane::qt
