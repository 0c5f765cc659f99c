// From a clipboard change to the first paint of the window that shows it,
// for the largest input the window takes in each mode, with Always On Top
// ticked.

#include "bench/Dumps.h"
#include "qt/shell/Application.h"
#include "qt/textbox/TMemo.h"
#include "tests/qt/window/WindowFixture.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QTest>

using namespace lorvane::qt;
using namespace lorvane::qt::shell;
using lorvane::window::InputMode;

Q_DECLARE_METATYPE(InputMode)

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
    void clipboardChangeToFirstPaint_data()
    {
        QTest::addColumn<InputMode>("mode");
        QTest::addColumn<QStringList>("dumps");
        const auto asList = [](const std::array<std::string, 2>& texts) {
            return QStringList{QString::fromStdString(texts[0]), QString::fromStdString(texts[1])};
        };
        QTest::newRow("hex text, 5999 characters") << InputMode::HexText << asList(RefreshDumps());
        QTest::newRow("tshark -x dump with --dump, 64 KiB") << InputMode::HexDump << asList(RefreshHexDumps());
        // One paragraph of 65535 characters in the input box, of 32767 in the views.
        QTest::newRow("one hex stream with --dump, 64 KiB")
            << InputMode::HexDump << QStringList{QString(65535, u'4'), QString(65535, u'3')};
    }

    void clipboardChangeToFirstPaint()
    {
        QFETCH(InputMode, mode);
        QFETCH(QStringList, dumps);
        WindowFixture fixture("UTF-8", mode);
        TfmMain& window = fixture.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.CheckBox1->setChecked(true);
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
