#include "ui/uMain.h"

#include "core/HexConversion.h"
#include "core/NarrowCodePage.h"
#include "res/Version.h"
#include "shell/Application.h"
#include "ui/TClipboardViewer.h"
#include "ui/TMemo.h"
#include "ui/TPageControl.h"
#include "ui/TSpeedButton.h"
#include "ui/platform/Clipboard.h"
#include "ui/platform/WindowFrame.h"
#include "ui/platform/WindowOrder.h"
#include "ui_uMain.h"

#include <QFontDatabase>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <utility>

TfmMain* fmMain = nullptr;

namespace {


// The stored layout's font: 8 points, which is 11 pixels at the 96 pixels per
// inch the layout's sizes are made for.
constexpr int StoredPointSize = 8;
constexpr int DesignedPixelSize = 11;
constexpr int DesignedDpi = 96;

// The layout's own face where it is installed, else one whose metrics fit
// the stored sizes. Naming only an installed face spares the font lookup a
// search for substitutes at start-up.
QStringList StoredFontFamilies()
{
    static const QStringList families = [] {
        const QString candidates[] = {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("Arimo"), QStringLiteral("Arial")};
        for (const QString& family : candidates) {
            if (QFontDatabase::hasFamily(family)) return QStringList{family};
        }
        return QStringList(std::begin(candidates), std::end(candidates));
    }();
    return families;
}

QFont StoredFont(int pixelSize = 0)
{
    QFont font;
    font.setFamilies(StoredFontFamilies());
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    if (pixelSize)
        font.setPixelSize(pixelSize);
    else
        font.setPointSize(StoredPointSize);
    return font;
}

// Every unit, or pair of surrogate units, gives at least one narrow
// character, so this many units decide whether a text reaches the limit.
constexpr std::size_t ClipboardUnitLimit = 2 * lorvane::MaxInputChars;

// The clipboard's text in the narrow code page, up to its first zero character.
std::string NarrowText(const QString& text, const lorvane::NarrowCodePage& codePage)
{
    const QString head = text.left(static_cast<qsizetype>(ClipboardUnitLimit));
    std::string narrow = codePage.FromWide(
        std::u16string_view(reinterpret_cast<const char16_t*>(head.utf16()), static_cast<std::size_t>(head.size())));
    narrow.resize(std::min(narrow.find('\0'), narrow.size()));
    return narrow;
}

// The about message: no icon, one OK button, centred on the screen.
class AboutBox final : public QMessageBox {
public:
    explicit AboutBox(QWidget* owner) : QMessageBox(QMessageBox::NoIcon, Application::Instance().Title(), AboutText(),
                                                    QMessageBox::Ok, owner)
    {
        setDefaultButton(QMessageBox::Ok);
        setEscapeButton(QMessageBox::Ok);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const QRect screen = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())->geometry();
        move(screen.center() - rect().center());
    }
};

}  // namespace

QString AboutText()
{
    return QStringLiteral(LORVANE_PRODUCT_NAME " " LORVANE_PRODUCT_VERSION
                          " (Designed for Sniffer Pro/EtherPeek/OmniPeek)\r\n"
                          "Produced by " LORVANE_MAKER_EMAIL "\r\n"
                          "Welcome to visit " LORVANE_WEBSITE);
}

TfmMain::TfmMain(const MainWindowServices& services)
    : m_layout(std::make_unique<Ui::TfmMain>()), m_services(services)
{
    // Set before the controls exist, so that they are made with it.
    setFont(StoredFont());
    m_layout->setupUi(this);
    Memo1 = m_layout->Memo1;
    PageControl1 = m_layout->PageControl1;
    TabSheet1 = m_layout->TabSheet1;
    TabSheet2 = m_layout->TabSheet2;
    Memo2 = m_layout->Memo2;
    Memo3 = m_layout->Memo3;
    Panel1 = m_layout->Panel1;
    CheckBox1 = m_layout->CheckBox1;
    CheckBox2 = m_layout->CheckBox2;
    SpeedButton1 = m_layout->SpeedButton1;
    ClipboardViewer1 = new TClipboardViewer(services.clipboard, this);
    SpeedButton2 = m_layout->SpeedButton2;

    // The layout stores the window's outer bounds, frame included, besides
    // the size of its client area at the designed frame.
    m_outerBounds = property("outerBounds").toRect();
    ScaleToFont();
    move(m_outerBounds.topLeft());
    m_layout->clientArea->setMinimumHeight(Memo1->minimumHeight() + Panel1->minimumHeight());
    for (TMemo* memo : {Memo1, Memo2, Memo3}) memo->SetCodePage(services.codePage);
    PageControl1->SetPageToolTip(
        TabSheet1, QStringLiteral("Code page: %1").arg(QString::fromStdString(services.codePage.Name())));
    Memo2->UseInfoBackground();
    // Set here rather than in the layout: the tab row is the page control's
    // own child, which the layout's tab stops cannot name.
    QWidget* const tabOrder[] = {Memo1, PageControl1->Tabs(), Memo3, Memo2, CheckBox1};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    Memo1->setFocus();

    Memo1->OnChange = [this](QObject* sender) { Memo1Change(sender); };
    PageControl1->OnChange = [this](QObject* sender) { PageControl1Change(sender); };
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    SpeedButton2->OnClick = [this](QObject* sender) { SpeedButton2Click(sender); };
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this] { DispatchEvent([this](QObject* sender) { CheckBox1Click(sender); }, CheckBox1); });
    ClipboardViewer1->OnClipboardChanged = [this](QObject* sender) { ClipboardViewer1ClipboardChanged(sender); };

    connect(&services.windowFrame, &WindowFrame::Stated, this, &TfmMain::ApplyStoredOuterBounds);

    ClipboardViewer1->Loaded();
    DispatchEvent([this](QObject* sender) { FormCreate(sender); }, this);
    fmMain = this;
}

TfmMain::~TfmMain()
{
    if (fmMain == this) fmMain = nullptr;
}

void TfmMain::SpeedButton1Click(QObject*)
{
    const std::string text = NarrowText(m_services.clipboard.ReadText(ClipboardUnitLimit), m_services.codePage);
    if (text.size() < lorvane::MaxInputChars) Memo1->SetText(text);
}

void TfmMain::FormCreate(QObject*)
{
    connect(&Application::Instance(), &Application::OnActivate, this, &TfmMain::ActivationPaste,
            Qt::UniqueConnection);
    connect(&m_services.clipboard, &Clipboard::HandedOver, this, &TfmMain::HandOverPaste, Qt::UniqueConnection);
}

// The paste of an activation. Where the desktop hands the clipboard to the
// activated window only a moment later, a paste that finds nothing new takes
// the hand-over in its place.
void TfmMain::ActivationPaste(QObject* Sender)
{
    const std::string shown = Memo1->Text();
    SpeedButton1Click(Sender);
    if (Memo1->Text().empty() || Memo1->Text() == shown) m_services.clipboard.AwaitHandOver();
}

// A hand-over is pasted as the activation it belongs to would have pasted it.
void TfmMain::HandOverPaste()
{
    DispatchEvent([this](QObject* sender) { SpeedButton1Click(sender); }, &Application::Instance());
}

void TfmMain::Memo1Change(QObject*)
{
    const lorvane::HexConversion result = lorvane::ConvertHexText(Memo1->Text(), m_services.codePage);
    Memo3->SetText(result.RawText);
    Memo2->SetText(result.Utf8Text);
    Memo2->CaretToEnd();
    Memo3->CaretToEnd();
}

void TfmMain::PageControl1Change(QObject*)
{
    Memo2->CaretToEnd();
    Memo3->CaretToEnd();
}

void TfmMain::CheckBox1Click(QObject*) { m_services.windowOrder.SetTopmost(*this, CheckBox1->isChecked()); }

void TfmMain::ClipboardViewer1ClipboardChanged(QObject*)
{
    if (CheckBox1->isChecked()) SpeedButton1->Click();
}

void TfmMain::SpeedButton2Click(QObject*)
{
    AboutBox box(this);
    box.exec();
}

// On a screen of another resolution than 96 pixels per inch every stored
// position and size is scaled, the window's own sizes included: controls
// scaled in a window of the designed size would not fit in it, and where Qt
// scales for the resolution itself it scales the whole window alike. The
// scale is the larger of the ratios of the font's text height and of the
// resolution: the style's own measures (check boxes, scroll bars) follow the
// resolution, and a text height that rounds down would leave the captions
// too little room. The window's position is a place on the screen and
// stays. At 96 the font is the designed one: no second font is loaded.
void TfmMain::ScaleToFont()
{
    const int dpi = logicalDpiY();
    if (dpi == DesignedDpi) return;
    const int designedHeight = QFontMetrics(StoredFont(DesignedPixelSize)).height();
    const int height = fontMetrics().height();
    const bool byHeight = height * DesignedDpi > dpi * designedHeight;
    const int actual = byHeight ? height : dpi;
    const int designed = byHeight ? designedHeight : DesignedDpi;
    const auto scale = [=](int v) { return (v * actual + designed / 2) / designed; };
    const auto scaleSize = [&](QSize s) { return QSize(scale(s.width()), scale(s.height())); };
    for (QWidget* fixedHeight : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Panel1)})
        fixedHeight->setFixedHeight(scale(fixedHeight->minimumHeight()));
    for (QWidget* control : Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = control->geometry();
        control->setGeometry(scale(r.x()), scale(r.y()), scale(r.width()), scale(r.height()));
    }
    PageControl1->Scale(actual, designed);
    resize(scaleSize(size()));
    m_outerBounds.setSize(scaleSize(m_outerBounds.size()));
}

// The stored bounds are the outer ones, frame included, so the client area
// is what the frame leaves of them. A window manager may state an estimate
// of the frame before it maps the window and the real frame afterwards: each
// statement applies the stored bounds again, until the window has been
// moved or sized otherwise, by the user's or the desktop's doing.
void TfmMain::ApplyStoredOuterBounds(QMarginsF frame)
{
    if (m_clientBoundsAsked && geometry() != *m_clientBoundsAsked) return;
    m_clientBoundsAsked = QRectF(m_outerBounds).marginsRemoved(frame).toRect();
    setGeometry(*m_clientBoundsAsked);
}

// Followed from the first show on: the native window exists by then, and the
// window manager has not mapped it yet.
void TfmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_followingFrame, true)) m_services.windowFrame.Follow(*this);
}
