#include "res/ProgramIcon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWindow>

#include <iterator>

namespace {

// The sizes rendered into the resource folder :/MAINICON, in ascending order.
constexpr int RenderedSizes[] = {LORVANE_ICON_SIZES};
constexpr int LargestSize = RenderedSizes[std::size(RenderedSizes) - 1];
constexpr int LargestEarlySize = 48;

QPixmap Picture(int size)
{
    QImageReader reader(QStringLiteral(":/MAINICON/%1.png").arg(size), "png");
    // The format is known: probing for it would load every image plugin.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon IconUpTo(int largestSize)
{
    QIcon icon;
    for (const int size : RenderedSizes)
        if (size <= largestSize) icon.addPixmap(Picture(size));
    return icon;
}

// Gives the application the icon at every size once a window has been
// exposed, and then deletes itself.
class FullIconOnceExposed final : public QObject {
public:
    explicit FullIconOnceExposed(QGuiApplication& application) : QObject(&application), m_application(application)
    {
        m_application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || !watched->isWindowType()) return false;
        if (!static_cast<QWindow*>(watched)->isExposed()) return false;
        m_application.removeEventFilter(this);
        // Queued: the window paints while its expose event is handled.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_application.setWindowIcon(IconUpTo(LargestSize));
                deleteLater();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QGuiApplication& m_application;
};

}  // namespace

void SetProgramIcon(QGuiApplication& application)
{
    application.setWindowIcon(IconUpTo(LargestEarlySize));
    new FullIconOnceExposed(application);
}
