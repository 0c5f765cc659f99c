// From a clipboard change to the first paint of the window that shows it,
// for the largest input the window takes, with Always On Top ticked.

#include "bench/Dumps.h"
#include "qt/shell/Application.h"
#include "qt/textbox/TMemo.h"
#include "tests/qt/window/WindowFixture.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QTest>

using namespace lorvane::qt;
using namespace lorvane::qt::shell;

namespace {

// Counts the paint events of the widgets it watches.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(std::initializer_list<QWidget*> watched)
    {
        for (QWidget* widget : watched) widget->installEventFilter(this);
    }

    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

class RefreshBench : public QObject {
    Q_OBJECT

private slots:
    void clipboardChangeToFirstPaint()
    {
        WindowFixture fixture;
        TfmMain& window = fixture.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.CheckBox1->setChecked(true);
        QString dumps[2];
        for (int i = 0; i < 2; ++i) dumps[i] = QString::fromStdString(RefreshDumps()[i]);
        // The input box and the shown view both change with every copy.
        PaintCounter counter{window.Memo1->viewport(), window.Memo3->viewport()};
        int next = 0;
        QBENCHMARK {
            const int paintsBefore = counter.paints;
            fixture.clipboard.Copy(dumps[next]);
            next ^= 1;
            const QDeadlineTimer deadline(5000);
            while (counter.paints < paintsBefore + 2 && !deadline.hasExpired()) QCoreApplication::processEvents();
        }
        QVERIFY(!window.Memo3->Text().empty());
        QVERIFY(counter.paints >= 2);
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    RefreshBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "RefreshBench.moc"
