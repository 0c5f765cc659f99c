#pragma once

#include "window/Layout.h"

#include <QMarginsF>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class TClipboardViewer;
class TMemo;
class TPageControl;
class TSpeedButton;
class Clipboard;
class WindowFrame;
class WindowOrder;

namespace lorvane {
class NarrowCodePage;
}

namespace Ui {
class TfmMain;
}

// What the window needs of the desktop, chosen by the application shell.
struct MainWindowServices {
    const lorvane::NarrowCodePage& codePage;
    Clipboard& clipboard;
    WindowOrder& windowOrder;
    WindowFrame& windowFrame;
};

// The program's one window: the hex input box, the raw and UTF-8 views and
// the bar of commands.
class TfmMain : public QWidget {
    Q_OBJECT

public:
    explicit TfmMain(const MainWindowServices& services);
    ~TfmMain() override;

    TMemo* Memo1;
    TPageControl* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    TMemo* Memo2;
    TMemo* Memo3;
    QFrame* Panel1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    TSpeedButton* SpeedButton1;
    TClipboardViewer* ClipboardViewer1;
    TSpeedButton* SpeedButton2;

    void SpeedButton1Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void Memo1Change(QObject* Sender);
    void PageControl1Change(QObject* Sender);
    void CheckBox1Click(QObject* Sender);
    void ClipboardViewer1ClipboardChanged(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ActivationPaste(QObject* Sender);
    void ScaleToFont();
    void ArrangeClientArea();
    void ApplyStoredOuterBounds(QMarginsF frame);

    std::unique_ptr<Ui::TfmMain> m_layout;
    MainWindowServices m_services;
    lorvane::window::Scale m_scale;
    // The stored outer bounds, their size scaled as the controls are.
    QRect m_outerBounds;
    std::optional<QRect> m_clientBoundsAsked;
    bool m_followingFrame = false;
};

// The one main window, set while it exists.
extern TfmMain* fmMain;
