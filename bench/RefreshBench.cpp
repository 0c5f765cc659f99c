// From a clipboard change to both views refreshed, for the largest input
// the window takes, with Always On Top ticked.

#include "shell/Application.h"
#include "tests/ui/Fakes.h"
#include "core/NarrowCodePage.h"
#include "ui/TMemo.h"
#include "ui/uMain.h"

#include <QCheckBox>
#include <QTest>

class RefreshBench : public QObject {
    Q_OBJECT

private slots:
    void clipboardChangeToBothViews()
    {
        const auto codePage = *lorvane::NarrowCodePage::Open("UTF-8");
        FakeClipboard clipboard;
        FakeWindowOrder windowOrder;
        FakeWindowFrame windowFrame;
        TfmMain window(MainWindowServices{codePage, clipboard, windowOrder, windowFrame});
        window.show();
        window.CheckBox1->setChecked(true);
        // Two different dumps of 5999 characters, so that every change converts.
        QString dumps[2];
        for (int i = 0; i < 2; ++i) {
            const QString unit = i ? QStringLiteral("E4 B8 AD 41 ") : QStringLiteral("48 65 6C 6C 6F 20 ");
            while (dumps[i].size() < 5999) dumps[i] += unit;
            dumps[i].truncate(5999);
        }
        int next = 0;
        QBENCHMARK {
            clipboard.Copy(dumps[next]);
            next ^= 1;
        }
        QVERIFY(!window.Memo3->Text().empty());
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
