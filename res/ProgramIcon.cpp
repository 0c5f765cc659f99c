#include "res/ProgramIcon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include <limits>

namespace {

// The sizes rendered into the resource folder :/MAINICON.
constexpr int RenderedSizes[] = {LORVANE_ICON_SIZES};
constexpr int LargestEarlySize = 48;
// The window manager reads a changed icon at once: while it still sets the
// new window up, that holds the window's first complete paint back by a few
// milliseconds.
constexpr int LargerSizesDelayMs = 1000;

QPixmap Picture(int size)
{
    QImageReader reader(QStringLiteral(":/MAINICON/%1.png").arg(size), "png");
    // The format is known: probing for it would load every image plugin.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// `icon` with the pictures of the sizes from `smallest` to `largest` added.
QIcon WithSizes(QIcon icon, int smallest, int largest)
{
    for (const int size : RenderedSizes)
        if (size >= smallest && size <= largest) icon.addPixmap(Picture(size));
    return icon;
}

// Gives the application's icon the larger sizes a while after a window has
// first been exposed, and then deletes itself.
class LargerSizesOnceShown final : public QObject {
public:
    explicit LargerSizesOnceShown(QGuiApplication& application) : QObject(&application), m_application(application)
    {
        m_application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || !watched->isWindowType()) return false;
        if (!static_cast<QWindow*>(watched)->isExposed()) return false;
        m_application.removeEventFilter(this);
        QTimer::singleShot(LargerSizesDelayMs, this, &LargerSizesOnceShown::AddLargerSizes);
        return false;
    }

private:
    void AddLargerSizes()
    {
        m_application.setWindowIcon(
            WithSizes(m_application.windowIcon(), LargestEarlySize + 1, std::numeric_limits<int>::max()));
        deleteLater();
    }

    QGuiApplication& m_application;
};

}  // namespace

void SetProgramIcon(QGuiApplication& application)
{
    application.setWindowIcon(WithSizes(QIcon(), 0, LargestEarlySize));
    new LargerSizesOnceShown(application);
}
