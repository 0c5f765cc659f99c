#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

// Once the next modal message box is open, hands it to `inspect` and closes
// it with its OK button. The box runs its own loop, so this runs from it.
inline void WhenNextBoxOpens(std::function<void(QMessageBox&)> inspect)
{
    auto* probe = new QTimer;
    QObject::connect(probe, &QTimer::timeout, probe, [probe, inspect = std::move(inspect)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        probe->stop();
        probe->deleteLater();
        inspect(*box);
        box->button(QMessageBox::Ok)->click();
    });
    probe->start(10);
}

struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Records the next box into `seen` and closes it.
inline void RecordNextBox(SeenBox& seen)
{
    WhenNextBoxOpens([&seen](QMessageBox& box) {
        seen = {true, box.windowTitle(), box.text(), box.icon(), static_cast<int>(box.buttons().size())};
    });
}
