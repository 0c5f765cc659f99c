#pragma once

#include "qt/shell/NotifyEvent.h"
#include "window/PasteDecisions.h"

#include <QApplication>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace lorvane::qt::shell {

// The application object: its title, the activation event and the error
// reporting at every dispatch boundary. One per process.
class Application final : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    [[nodiscard]] static Application& Instance();

    [[nodiscard]] const QString& Title() const { return m_title; }

    // The decisions of the paste's automatic routes: the activation notices,
    // the error box's own activation and the hand-over wait.
    [[nodiscard]] lorvane::window::PasteDecisions& Paste() { return m_paste; }

    // Runs `handler` at a dispatch boundary: an error escaping it is reported.
    void Dispatch(const NotifyEvent& handler, QObject* sender);

    // Shows the error box for `error` and returns when the user has closed it.
    void ReportError(const std::exception_ptr& error);

    // Builds the main window with `createMainWindow`, runs the event loop and
    // gives the process exit code: 0 after a normal end, 1 when the window
    // could not be built.
    int Run(const std::function<std::unique_ptr<QWidget>()>& createMainWindow);

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // Raised once per activation of the application, after the activation
    // has been processed, with the application as sender. Its receivers run
    // at a dispatch boundary.
    void OnActivate(QObject* sender);

private:
    void ApplicationStateChanged(Qt::ApplicationState state);
    void Activated();
    void ReportStartupFailure(const std::exception_ptr& error);
    void QuitOnTermination();
    void ShowWithoutTakingFocus(QMessageBox& box);

    QString m_title;
    QPointer<QWidget> m_mainWindow;
    lorvane::window::PasteDecisions m_paste;
};

// Dispatches `handler` through the running application's error reporting.
void DispatchEvent(const NotifyEvent& handler, QObject* sender);

}  // namespace lorvane::qt::shell
