/*
 * Compares a read-only text box with Qt's own text layout and checks how it answers keys, mouse,
 * scroll bar, focus and screen readers. Line breaks and pictures are computed twice, once by
 * TMemoLayout or TMemo and once by QTextLayout with the same font, width and margin, and must come
 * out equal. The interaction tests build a fresh TextBox, show it, set its text and then read back
 * the anchor, caret, selection or scroll position. Showing comes first because keys and the drawn
 * selection depend on focus. Positions are indices into a QString, so they count UTF-16 units.
 */
#include "core/NarrowCodePage.h"
#include "qt/textbox/TMemo.h"
#include "qt/textbox/TMemoLayout.h"
#include "tests/qt/QtTestMain.h"

#include <QAccessible>
#include <QClipboard>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include <utility>
#include <vector>

using namespace lorvane::qt;

namespace {

// The window's font: the views draw in it.
QFont WindowFont()
{
    // The layout tests use this one font on both sides, so a difference in line starts comes from
    // the breaking and not from the metrics. The size is in pixels, which keeps it independent of
    // the screen's resolution.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    return font;
}

// A text box of the views' size, in a window of its own beside a second
// control that can take the focus.
struct TextBox {
    // The boxes decode as UTF-8, which is also what SetText hands them.
    TextBox() : codePage(*lorvane::NarrowCodePage::Open("UTF-8"))
    {
        window.setFont(WindowFont());
        memo = new TMemo(&window);
        other = new TMemo(&window);
        for (TMemo* box : {memo, other}) box->SetCodePage(codePage);
        memo->setGeometry(0, 0, 335, 80);
        other->setGeometry(0, 80, 335, 20);
        window.resize(335, 100);
    }

    // The order matters: a window must be exposed before it can be activated, and a box has the
    // keyboard focus only in the active window. Activation may come in later, so the focus is
    // polled for.
    void Show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        memo->setFocus();
        QTRY_VERIFY(memo->hasFocus());
    }

    // toStdString encodes as UTF-8, matching the code page set in the constructor, so text in any
    // script reaches the box whole.
    void SetText(const QString& text) { memo->SetText(text.toStdString()); }

    // Declared before the window, so it is ready before the boxes are made and is destroyed after
    // them.
    lorvane::NarrowCodePage codePage;
    QWidget window;
    // Both boxes are children of the window, which deletes them; nothing else may.
    TMemo* memo;
    TMemo* other;
};

// The box's picture, without its frame and scroll bar.
QImage Picture(TMemo& memo) { return memo.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// `text` as the toolkit lays it out and draws it in a box of `memo`'s size,
// with or without shaping.
QImage ToolkitPicture(TMemo& memo, const QString& text, bool shaped)
{
    // Must equal the inset at which the box draws its text, because the pictures are compared
    // pixel by pixel.
    constexpr int margin = 4;
    QImage picture(memo.viewport()->size(), QImage::Format_RGB32);
    picture.fill(memo.palette().color(QPalette::Base));
    QPainter painter(&picture);
    painter.setPen(memo.palette().color(QPalette::Text));
    qreal y = margin;
    for (const QString& paragraph : text.split(u'\n')) {
        // Each paragraph gets a layout of its own, since QTextLayout does not break a line at
        // '\n'. The font alone decides between the shaped and the plain drawing.
        QTextLayout layout(paragraph,
                           shaped ? TMemoLayout::ShapedFont(memo.font()) : TMemoLayout::PlainFont(memo.font()));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // Height of the lines placed so far in this paragraph. It gives the next line's offset
        // and, at the end, the distance to the next paragraph.
        qreal height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Counts the font's leading in the line's height; without it, lines after the first
            // could sit higher than those of the box.
            line.setLeadingIncluded(true);
            // Giving the line its width is what fills it with text, so this has to come before its
            // height is read. The margin is taken off on both sides.
            line.setLineWidth(picture.width() - 2 * margin);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        layout.draw(&painter, QPointF(margin, y));
        y += height;
    }
    return picture;
}

QString Repeated(const QString& text, int times)
{
    QString repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// The positions where the lines of `text` start, laid out at `width`.
QList<int> LineStarts(const QString& text, qreal width)
{
    // Text, font and width are all set before Update, which lays the lines out; only then are the
    // lines read.
    TMemoLayout layout;
    layout.SetText(text);
    layout.SetFont(WindowFont());
    layout.SetWidth(width);
    layout.Update();
    QList<int> starts;
    for (int line = 0; line < layout.LineCount(); ++line) starts.append(layout.LineAt(line).start);
    return starts;
}

QList<int> ToolkitLineStarts(const QString& text, qreal width)
{
    // One layout holds the whole text, so it has to be a single paragraph: the texts compared this
    // way contain no '\n'. The plain font is used for all of them.
    QTextLayout layout(text, TMemoLayout::PlainFont(WindowFont()));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width settles where this line ends, and so where the next createLine starts.
        line.setLineWidth(width);
        starts.append(line.textStart());
    }
    layout.endLayout();
    return starts;
}

// The samples end in a space, apart from the Chinese one, so that repeating them leaves places to
// wrap between words.
const QString Arabic = QStringLiteral("مرحبا بالعالم ");
const QString Devanagari = QStringLiteral("नमस्ते दुनिया ");
// Each letter is followed by separate marks, not precomposed, so one visible character takes two
// or three positions.
const QString CombiningMarks = QStringLiteral("e\u0301 a\u0308 o\u0302\u0323 ");
// Five code points, spaces included, but eight positions, because each character beyond the basic
// plane takes two.
const QString SurrogatePairs = QStringLiteral("\U0001F600 \U00020000\U00020001 ");
const QString Chinese = QStringLiteral("你好，世界。「引号」");

}  // namespace

class TextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void copyGivesExactlyTheText_data();
    void copyGivesExactlyTheText();
    void wrapsWhereTheToolkitWraps_data();
    void wrapsWhereTheToolkitWraps();
    void drawsAsTheToolkitDraws_data();
    void drawsAsTheToolkitDraws();
    void hiddenBoxShowsItsEndOnceShown();
    void keysMoveAndSelect_data();
    void keysMoveAndSelect();
    void mouseSelects_data();
    void mouseSelects();
    void scrollBarScrollsTheLines();
    void selectionShowsOnlyWithTheFocus();
    void screenReaderReadsTheText_data();
    void screenReaderReadsTheText();
};

void TextBoxTest::copyGivesExactlyTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("copied");
    const QString latin = Repeated(QStringLiteral("The quick brown fox jumps over the lazy dog. "), 12);
    QTest::newRow("wrapped Latin") << latin << latin;
    // There is no space to wrap at, so the word is broken across lines, and the copy must not show
    // where.
    QTest::newRow("a word longer than the line") << QString(300, u'x') << QString(300, u'x');
    for (const auto& [name, text] : {std::pair{"Arabic", Arabic}, std::pair{"Devanagari", Devanagari},
                                     std::pair{"combining marks", CombiningMarks},
                                     std::pair{"surrogate pairs", SurrogatePairs}, std::pair{"Chinese", Chinese}})
        QTest::newRow(name) << Repeated(text, 10) << Repeated(text, 10);
    // The direction changes within each line; the copy must keep the order in which the text is
    // stored, not the order on the screen.
    const QString mixed = Repeated(QStringLiteral("abc ") + Arabic + QStringLiteral("123 def "), 5);
    QTest::newRow("mixed directions") << mixed << mixed;
    // The literal is split after \x01 because 'c' is a hex digit and would otherwise be read as
    // part of the escape. The no-break space must not come back as an ordinary one.
    QTest::newRow("tabs, controls, no-break spaces") << QStringLiteral("a\tb\x01" "c\x7f d\u00A0e")
                                                     << QStringLiteral("a\tb\x01" "c\x7f d\u00A0e");
    // The one row whose copy differs from its text: a CR LF pair counts as a single line break, so
    // "one\r\ntwo" is copied as "one\ntwo".
    QTest::newRow("CR LF as LF") << QStringLiteral("one\r\ntwo\nthree\r\n") << QStringLiteral("one\ntwo\nthree\n");
}

// What Ctrl+A and Ctrl+C give another program is the text, whatever its
// script, without the breaks of the lines on the screen.
void TextBoxTest::copyGivesExactlyTheText()
{
    QFETCH(QString, text);
    QFETCH(QString, copied);
    TextBox box;
    box.Show();
    box.SetText(text);
    QTest::keyClick(box.memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box.memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // Checked apart from the clipboard, so that a failure tells whether the selection or the
    // copying went wrong.
    QCOMPARE(box.memo->SelectedText(), copied);
}

void TextBoxTest::wrapsWhereTheToolkitWraps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("width");
    // Adds two rows for each text. 327 is the box's width of 335 less a margin of 4 on either
    // side; 61 forces breaks after a few characters and so meets many more break rules.
    const auto add = [](const char* name, const QString& text) {
        QTest::newRow(qPrintable(QStringLiteral("%1, wide").arg(QLatin1String(name)))) << text << qreal(327);
        QTest::newRow(qPrintable(QStringLiteral("%1, narrow").arg(QLatin1String(name)))) << text << qreal(61);
    };
    add("words", Repeated(QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. "), 8));
    add("a word longer than the line", QString(200, u'x'));
    add("hex dump", Repeated(QStringLiteral("48 65 6C 6C 6F 20 E4 B8 AD 41 "), 60));
    add("numbers and punctuation",
        Repeated(QStringLiteral("Price: $1,234.56 (approx.) 100% -5 +3 a/b/c e.g. [x] {y} \"q\" 'x'! Why? "), 4));
    // Full-width punctuation limits where a line may break, for example before a closing mark or
    // after an opening one.
    add("Chinese with punctuation",
        Repeated(QStringLiteral("中文的句子，包括标点符号。「引号」和（括号）以及、顿号！"), 4));
    add("Japanese kana", Repeated(QStringLiteral("ひらがなとカタカナのテキスト、ーぁぃぅ。"), 4));
    add("Latin and Chinese", Repeated(QStringLiteral("Hello世界 foo中文bar "), 8));
    add("no-break spaces", Repeated(QStringLiteral("a\u00A0b c\u00A0d "), 30));
    add("hyphens and dashes", Repeated(QStringLiteral("well-known\u2014really \u2013 yes - no "), 5));
    // Split after \x02 because the 'a' that follows would be taken into the hex escape.
    add("controls", Repeated(QStringLiteral("\x01\x02" "abc def\x1f "), 20));
    add("Cyrillic and Greek", Repeated(QStringLiteral("Привет мир, γειά σου κόσμε. "), 8));
}

void TextBoxTest::wrapsWhereTheToolkitWraps()
{
    QFETCH(QString, text);
    QFETCH(qreal, width);
    QCOMPARE(LineStarts(text, width), ToolkitLineStarts(text, width));
}

void TextBoxTest::drawsAsTheToolkitDraws_data()
{
    QTest::addColumn<QString>("text");
    // Names the toolkit drawing the box must match: with the shaped font or with the plain one.
    QTest::addColumn<bool>("shaped");
    QTest::newRow("Latin") << Repeated(QStringLiteral("The quick brown fox jumps. "), 5) << false;
    QTest::newRow("Chinese") << Repeated(Chinese, 4) << false;
    // The second paragraph checks that paragraphs are stacked at the same distance as the
    // toolkit's line heights give.
    QTest::newRow("Latin and Chinese, two paragraphs") << QStringLiteral("Hello 世界\nsecond 行") << false;
    QTest::newRow("surrogate pairs") << Repeated(QStringLiteral("\U00020000\U00020001 "), 6) << false;
    QTest::newRow("Arabic") << Repeated(Arabic, 4) << true;
    QTest::newRow("Hebrew") << QStringLiteral("שלום עולם") << true;
    QTest::newRow("Devanagari") << Repeated(Devanagari, 4) << true;
    QTest::newRow("combining marks") << Repeated(CombiningMarks, 4) << true;
    QTest::newRow("tabs, which stop where they stand") << Repeated(QStringLiteral("a\tbb\tccc\t"), 6) << true;
    // A single Arabic phrase makes the whole paragraph, its Latin words included, compare with the
    // shaped drawing.
    QTest::newRow("Latin with Arabic") << QStringLiteral("abc ") + Arabic + QStringLiteral("def") << true;
}

// Scripts that need no shaping are drawn as the toolkit draws them unshaped;
// every other paragraph as the toolkit shapes it, joined, reordered and with
// its marks in place.
void TextBoxTest::drawsAsTheToolkitDraws()
{
    QFETCH(QString, text);
    QFETCH(bool, shaped);
    TextBox box;
    box.Show();
    box.other->setFocus();  // no caret in the picture
    QTRY_VERIFY(box.other->hasFocus());
    box.SetText(text);
    // The toolkit's picture takes its size, colours and font from the box itself, so only the
    // layout and the drawing can differ.
    QCOMPARE(Picture(*box.memo), ToolkitPicture(*box.memo, text, shaped));
}

void TextBoxTest::hiddenBoxShowsItsEndOnceShown()
{
    TextBox box;
    box.memo->hide();
    box.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box.window));
    // Text and caret are both set while the box is hidden, so the right scroll position has to be
    // there once it is shown.
    box.SetText(Repeated(QStringLiteral("line of the hidden box\n"), 40));
    box.memo->CaretToEnd();
    box.memo->show();
    QScrollBar* scrollBar = box.memo->verticalScrollBar();
    QVERIFY(scrollBar->maximum() > 0);
    QCOMPARE(scrollBar->value(), scrollBar->maximum());
    // The text ends in a line break, so the caret stands on the empty last line: 40 lines of 23
    // characters put it at 920.
    QCOMPARE(box.memo->CaretPosition(), box.memo->ShownText().size());
    QVERIFY(!box.memo->HasSelection());
    QVERIFY(box.memo->viewport()->rect().contains(box.memo->CaretRect()));

    // Narrower, the end stays in view.
    box.memo->resize(200, 80);
    QCOMPARE(scrollBar->value(), scrollBar->maximum());
    QVERIFY(box.memo->viewport()->rect().contains(box.memo->CaretRect()));
}

void TextBoxTest::keysMoveAndSelect_data()
{
    QTest::addColumn<QString>("text");
    // Where the caret starts, with nothing selected. The last two columns are expected positions,
    // equal when no selection remains.
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    // The lines start at 0, 10 and 20, their breaks are at 9 and 19, and the text ends at 24. Down
    // from 2 therefore gives 12, and Down twice gives 22.
    const QString lines = QStringLiteral("abcd efgh\nabcd efgh\nabcd");
    QTest::newRow("Right") << lines << 0 << "Right" << 1 << 1;
    QTest::newRow("Shift+Right twice") << lines << 0 << "Shift+Right;Shift+Right" << 0 << 2;
    // The last key only drops the selection from 0 to 2 and leaves the caret at its end, 2,
    // without moving on to 3.
    QTest::newRow("Right ends a selection at its end") << lines << 0 << "Shift+Right;Shift+Right;Right" << 2 << 2;
    QTest::newRow("Left ends a selection at its start") << lines << 4 << "Shift+Left;Shift+Left;Left" << 2 << 2;
    QTest::newRow("Ctrl+Right") << lines << 0 << "Ctrl+Right" << 5 << 5;
    // The anchor stays at 9 while the caret goes back to the start of "efgh", at 5.
    QTest::newRow("Ctrl+Shift+Left") << lines << 9 << "Ctrl+Shift+Left" << 9 << 5;
    QTest::newRow("Shift+End") << lines << 2 << "Shift+End" << 2 << 9;
    QTest::newRow("Shift+Home") << lines << 12 << "Shift+Home" << 12 << 10;
    QTest::newRow("Down keeps the column") << lines << 2 << "Down" << 12 << 12;
    QTest::newRow("Shift+Down") << lines << 2 << "Shift+Down;Shift+Down" << 2 << 22;
    QTest::newRow("Up on the first line stays") << lines << 2 << "Up" << 2 << 2;
    QTest::newRow("Ctrl+End") << lines << 0 << "Ctrl+End" << 24 << 24;
    QTest::newRow("Ctrl+Shift+Home") << lines << 15 << "Ctrl+Shift+Home" << 15 << 0;
    QTest::newRow("Right across the line break") << lines << 9 << "Right" << 10 << 10;
    // The first character takes two positions, so one step goes from 0 to 2 and never stops
    // between its halves.
    QTest::newRow("Right over a surrogate pair") << QStringLiteral("\U00020000b") << 0 << "Right" << 2 << 2;
    QTest::newRow("Right over a combining mark") << QStringLiteral("e\u0301b") << 0 << "Right" << 2 << 2;
    // The arrows move as seen on the screen: in right-to-left text Right leads to the earlier
    // position, from 3 to 2, and Left to the later one, 4.
    QTest::newRow("Right in right-to-left text goes back") << QStringLiteral("سلام عليكم") << 3 << "Right" << 2 << 2;
    QTest::newRow("Left in right-to-left text goes on") << QStringLiteral("سلام عليكم") << 3 << "Left" << 4 << 4;
}

void TextBoxTest::keysMoveAndSelect()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(QString, keys);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    TextBox box;
    box.Show();
    box.SetText(text);
    // Equal ends place the caret without selecting anything.
    box.memo->Select(from, from);
    // Keys are parted by ';' and sent one after another, so each acts on the state the previous
    // one left.
    for (const QString& key : keys.split(u';')) QTest::keySequence(box.memo, QKeySequence(key));
    QCOMPARE(box.memo->AnchorPosition(), anchor);
    QCOMPARE(box.memo->CaretPosition(), caret);
}

void TextBoxTest::mouseSelects_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    // On "alpha beta gamma\ndelta": character 7 is the 'e' of "beta".
    QTest::newRow("click") << "click" << 7 << 7;
    // Position 14 is the second 'm' of "gamma".
    QTest::newRow("drag") << "drag" << 7 << 14;
    QTest::newRow("shift click") << "shift click" << 7 << 14;
    // "beta" covers 6 to 9, so the selection ends at 10 and leaves out the space after it.
    QTest::newRow("double click selects the word") << "double click" << 6 << 10;
    // The paragraph ends at 16, where its line break stands; the break is not selected.
    QTest::newRow("triple click selects the paragraph") << "triple click" << 0 << 16;
}

void TextBoxTest::mouseSelects()
{
    QFETCH(QString, gesture);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    TextBox box;
    box.Show();
    box.SetText(QStringLiteral("alpha beta gamma\ndelta"));
    QWidget* viewport = box.memo->viewport();
    // A point just left of the character's middle, so that the nearest caret position is the one
    // before the character and not the one after it.
    const auto before = [&](int position) { return box.memo->CharacterRect(position).center() - QPoint(1, 0); };
    if (gesture == QLatin1String("click")) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, before(7));
    } else if (gesture == QLatin1String("drag")) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, before(7));
        // The move between press and release is what makes this a drag and carries the caret to
        // 14.
        QTest::mouseMove(viewport, before(14));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, before(14));
    } else if (gesture == QLatin1String("shift click")) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, before(7));
        // The plain click has set the anchor at 7; with Shift held, the second click moves the
        // caret alone.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, before(14));
    } else if (gesture == QLatin1String("double click")) {
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, before(7));
    } else {
        // A triple click is a double click followed by one more click at the same point.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, before(7));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, before(7));
    }
    QCOMPARE(box.memo->AnchorPosition(), anchor);
    QCOMPARE(box.memo->CaretPosition(), caret);
}

void TextBoxTest::scrollBarScrollsTheLines()
{
    TextBox box;
    box.Show();
    box.SetText(Repeated(QStringLiteral("one line of many\n"), 30));
    QScrollBar* scrollBar = box.memo->verticalScrollBar();
    // Setting text in a visible box leaves its start in view.
    QCOMPARE(scrollBar->value(), 0);
    QVERIFY(scrollBar->maximum() > 20);
    scrollBar->setValue(3);
    // The bar counts lines, not pixels. Each line has 16 characters and a break, so with three
    // scrolled away the point near the top left corner falls on position 3 * 17 = 51.
    QCOMPARE(box.memo->PositionAt(QPointF(5, 6)), 3 * 17);

    // The caret keeps itself in view.
    QTest::keyClick(box.memo, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(scrollBar->value(), scrollBar->maximum());
    QTest::keyClick(box.memo, Qt::Key_PageUp);
    // Moving the caret a page up takes the view along, away from the end.
    QVERIFY(scrollBar->value() < scrollBar->maximum());
    QVERIFY(box.memo->viewport()->rect().contains(box.memo->CaretRect()));
}

void TextBoxTest::selectionShowsOnlyWithTheFocus()
{
    TextBox box;
    box.Show();
    box.SetText(QStringLiteral("some selected text"));
    // The focus goes away first, so the reference picture holds neither caret nor selection.
    box.other->setFocus();
    QTRY_VERIFY(box.other->hasFocus());
    const QImage plain = Picture(*box.memo);
    box.memo->SelectAll();
    // Everything is selected by now, yet the picture must not change until the focus returns.
    QCOMPARE(Picture(*box.memo), plain);
    box.memo->setFocus();
    QTRY_VERIFY(box.memo->hasFocus());
    QVERIFY(Picture(*box.memo) != plain);
}

void TextBoxTest::screenReaderReadsTheText_data()
{
    QTest::addColumn<QString>("text");
    // The texts have to be long enough to wrap in the box, because the first line is checked to
    // end before the text does.
    QTest::newRow("wrapped Latin") << Repeated(QStringLiteral("The quick brown fox jumps over the lazy dog. "), 4);
    QTest::newRow("Arabic") << Repeated(Arabic, 8);
    QTest::newRow("surrogate pairs") << Repeated(SurrogatePairs, 20);
    QTest::newRow("Chinese") << Repeated(Chinese, 8);
}

void TextBoxTest::screenReaderReadsTheText()
{
    QFETCH(QString, text);
    TextBox box;
    box.Show();
    box.memo->setAccessibleName(QStringLiteral("Raw text"));
    box.SetText(text);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box.memo);
    QVERIFY(accessible);
    // The role is that of a text field, while the state below reports it as read-only and not
    // editable.
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Raw text"));
    QCOMPARE(accessible->text(QAccessible::Value), text);
    const QAccessible::State state = accessible->state();
    // `focused` holds because Show has given this box the focus.
    QVERIFY(state.readOnly && state.multiLine && state.focusable && state.focused && !state.editable);

    QAccessibleTextInterface* reading = accessible->textInterface();
    QVERIFY(reading);
    // Wrapped lines add nothing to the count: a screen reader gets the same positions as the text
    // itself.
    QCOMPARE(reading->characterCount(), text.size());
    QCOMPARE(reading->text(0, reading->characterCount()), text);
    box.memo->CaretToEnd();
    QCOMPARE(reading->cursorPosition(), text.size());
    // The first argument is the index of the selection, not a position. The ends are taken as
    // given: in the surrogate pairs row, 6 falls inside the pair at 5 and 6, and still reads back
    // as 6.
    reading->setSelection(0, 2, 6);
    int start = 0, end = 0;
    reading->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(2, 6));
    QCOMPARE(box.memo->SelectedText(), text.mid(2, 4));

    // Lines are read as the screen shows them.
    const QString firstLine = reading->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(start, 0);
    // An end short of the text's size shows that a wrapped screen line was returned, not the whole
    // paragraph.
    QVERIFY(end > 0 && end < text.size());
    QCOMPARE(firstLine, text.left(end));
    reading->textAfterOffset(0, QAccessible::LineBoundary, &start, &end);
    // The second line starts exactly where the first ended, so no character is skipped or read
    // twice.
    QCOMPARE(start, firstLine.size());
    // Accessible rectangles are in screen coordinates, so the viewport's is mapped to the screen
    // before they are compared.
    QVERIFY(reading->characterRect(0).intersects(QRect(box.memo->viewport()->mapToGlobal(QPoint()),
                                                       box.memo->viewport()->size())));
    // The position after the first space: 4 for the Latin text and 3 for the surrogate pairs. The
    // Chinese text has no space, so indexOf gives -1 and the position is 0.
    const int second = static_cast<int>(text.indexOf(u' ')) + 1;
    // A round trip: the middle of a character's rectangle must lead back to that same character.
    QCOMPARE(reading->offsetAtPoint(reading->characterRect(second).center()), second);
}

LORVANE_QTEST_MAIN(TextBoxTest)
#include "TextBoxTest.moc"
