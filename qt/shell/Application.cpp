#include "qt/shell/Application.h"

#include "core/ExitCodes.h"
#include "qt/shell/ErrorText.h"
#include "res/ProgramIcon.h"
#include "res/Version.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace lorvane::qt::shell {

using lorvane::window::PasteStep;

namespace {

int g_terminationPipe[2] = {-1, -1};

void NoteTermination(int)
{
    const char signalled = 1;
    [[maybe_unused]] const auto written = write(g_terminationPipe[1], &signalled, 1);
}

// Qt asks the window manager to activate a modal window as soon as it is
// mapped. Accepting no focus until it is drawn, the box lets that request
// pass; from then on it takes the focus when the user comes to it.
class FocusOnceDrawn final : public QObject {
public:
    explicit FocusOnceDrawn(QWidget& box) : QObject(&box), m_box(box)
    {
        m_box.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        m_box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        m_box.removeEventFilter(this);
        // Through the native window: the widget's own setter would re-create it.
        QWindow* native = m_box.windowHandle();
        native->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        m_box.overrideWindowFlags(native->flags());
        return false;
    }

private:
    QWidget& m_box;
};

}  // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), m_title(ApplicationTitleFromPath(applicationFilePath()))
{
    setApplicationName(QStringLiteral(LORVANE_PRODUCT_NAME));
    setApplicationVersion(QStringLiteral(LORVANE_FILE_VERSION));
    setDesktopFileName(QStringLiteral(LORVANE_APP_ID));
    SetProgramIcon(*this);
    connect(this, &QGuiApplication::applicationStateChanged, this, &Application::ApplicationStateChanged);
    QuitOnTermination();
}

// The end of the session (SIGTERM, SIGHUP) ends the program as closing its
// window does. The signal handler only writes to a pipe that the event loop
// watches.
void Application::QuitOnTermination()
{
    if (pipe2(g_terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(g_terminationPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &QCoreApplication::quit);
    struct sigaction action {};
    action.sa_handler = NoteTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

Application& Application::Instance()
{
    auto* application = qobject_cast<Application*>(QCoreApplication::instance());
    Q_ASSERT(application);
    return *application;
}

void Application::ApplicationStateChanged(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive || m_paste.Activated() != PasteStep::PostActivationNotice) return;
    // Qt reports the state before the active window and focus are settled;
    // the handler runs once they are.
    QMetaObject::invokeMethod(this, &Application::Activated, Qt::QueuedConnection);
}

void Application::Activated()
{
    if (m_paste.ActivationNoticeTaken() != PasteStep::PasteForActivation) return;
    Dispatch([this](QObject* sender) { emit OnActivate(sender); }, this);
}

void Application::Dispatch(const NotifyEvent& handler, QObject* sender)
{
    if (!handler) return;
    try {
        handler(sender);
    } catch (...) {
        ReportError(std::current_exception());
    }
}

void Application::ReportError(const std::exception_ptr& error)
{
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    QMessageBox box(QMessageBox::Critical, m_title, WithFullStop(ErrorMessage(error)), QMessageBox::Ok,
                    m_mainWindow);
    const bool active = applicationState() == Qt::ApplicationActive;
    if (!active) ShowWithoutTakingFocus(box);
    // Qt asks the desktop to activate a box as it appears; in the background
    // that first activation is the box's own, not a switch to this program.
    const int opened = m_paste.ErrorBoxOpening(active);
    box.exec();
    m_paste.ErrorBoxClosed(opened);
}

// The user's program keeps the focus; the box shows in front of every window,
// the topmost main window included, and waits.
void Application::ShowWithoutTakingFocus(QMessageBox& box)
{
    box.setAttribute(Qt::WA_ShowWithoutActivating);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    new FocusOnceDrawn(box);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportError(std::current_exception());
        return true;
    }
}

void Application::ReportStartupFailure(const std::exception_ptr& error)
{
    const QString text = QStringLiteral("Exception %1 in module %2 while the main window was built.\n%3")
                             .arg(ErrorKind(error), QFileInfo(applicationFilePath()).fileName(),
                                  WithFullStop(ErrorMessage(error)));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

int Application::Run(const std::function<std::unique_ptr<QWidget>()>& createMainWindow)
{
    std::unique_ptr<QWidget> mainWindow;
    try {
        mainWindow = createMainWindow();
    } catch (...) {
        ReportStartupFailure(std::current_exception());
        return StartupFailureExitCode;
    }
    m_mainWindow = mainWindow.get();
    mainWindow->show();
    return exec();
}

void DispatchEvent(const NotifyEvent& handler, QObject* sender) { Application::Instance().Dispatch(handler, sender); }

}  // namespace lorvane::qt::shell
