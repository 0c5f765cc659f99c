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
#include "ui/platform/WindowOrder.h"
#include "ui_uMain.h"

#include <QFontDatabase>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

TfmMain* fmMain = nullptr;

namespace {

constexpr char MakerEmail[] = "lorvane@example.org";
constexpr char MakerWebsite[] = "https://lorvane.example.org/";

constexpr QPoint StoredPosition{589, 331};
constexpr QSize StoredOuterSize{351, 250};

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
                          "Produced by %1\r\nWelcome to visit %2")
        .arg(QLatin1String(MakerEmail), QLatin1String(MakerWebsite));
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

    ScaleToFont();
    move(StoredPosition);
    m_layout->clientArea->setMinimumHeight(Memo1->minimumHeight() + Panel1->minimumHeight());
    for (TMemo* memo : {Memo1, Memo2, Memo3}) memo->SetCodePage(services.codePage);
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

// On a screen of another resolution, where the font's text height is no
// longer the one at 96 pixels per inch, every stored position and size
// follows it. At 96 the font is the designed one: no second font is loaded.
void TfmMain::ScaleToFont()
{
    if (logicalDpiY() == DesignedDpi) return;
    const int designed = QFontMetrics(StoredFont(DesignedPixelSize)).height();
    const int actual = fontMetrics().height();
    if (designed == actual) return;
    const auto scale = [=](int v) { return (v * actual + designed / 2) / designed; };
    for (QWidget* fixedHeight : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Panel1)})
        fixedHeight->setFixedHeight(scale(fixedHeight->minimumHeight()));
    for (QWidget* control : Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = control->geometry();
        control->setGeometry(scale(r.x()), scale(r.y()), scale(r.width()), scale(r.height()));
    }
    PageControl1->Scale(actual, designed);
}

// The stored size is the outer one, frame included; the frame's measures are
// known only once the window manager has framed the window.
void TfmMain::ApplyStoredOuterSize()
{
    const QSize frame = frameGeometry().size() - size();
    if (m_outerSizeApplied || frame.isEmpty()) return;
    m_outerSizeApplied = true;
    resize(StoredOuterSize - frame);
}

bool TfmMain::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
        ApplyStoredOuterSize();
    return handled;
}
