#include "qt/window/uMain.h"

#include "core/NarrowCodePage.h"
#include "qt/platform/Clipboard.h"
#include "qt/platform/WindowFrame.h"
#include "qt/platform/WindowOrder.h"
#include "qt/shell/Application.h"
#include "qt/textbox/TMemo.h"
#include "qt/window/ScreenPixels.h"
#include "qt/window/TClipboardViewer.h"
#include "qt/window/TPageControl.h"
#include "qt/window/TSpeedButton.h"
#include "ui_uMain.h"
#include "window/ApplicationText.h"
#include "window/ClipboardText.h"
#include "window/Placement.h"

#include <QEvent>
#include <QFontDatabase>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>

#include <iterator>
#include <utility>

namespace lorvane::qt {

TfmMain* fmMain = nullptr;

namespace {

// The layout's own face where it is installed, else one whose metrics fit
// the stored sizes. Naming only an installed face spares the font lookup a
// search for substitutes at start-up; looking for it among the installed
// families spares the same search for each face that is not.
QStringList StoredFontFamilies()
{
    static const QStringList families = [] {
        const QString candidates[] = {QString::fromUtf8(window::StoredFontFamily.data(),
                                                        static_cast<qsizetype>(window::StoredFontFamily.size())),
                                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                      QStringLiteral("Arial")};
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : candidates) {
            if (installed.contains(family, Qt::CaseInsensitive)) return QStringList{family};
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
        font.setPointSize(window::StoredFontPointSize);
    return font;
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QRect ToRect(const window::Bounds& bounds) { return {bounds.left, bounds.top, bounds.width, bounds.height}; }

window::Bounds ToBounds(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// The about message: no icon, one OK button, centred on the screen.
class AboutBox final : public QMessageBox {
public:
    AboutBox(QWidget* owner, const QString& text)
        : QMessageBox(QMessageBox::NoIcon, shell::Application::Instance().Title(), text, QMessageBox::Ok, owner)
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

TfmMain::TfmMain(const MainWindowServices& services, window::InputMode inputMode)
    : m_layout(std::make_unique<Ui::TfmMain>()),
      m_services(services),
      m_form(*this, shell::Application::Instance().Paste(), services.codePage, inputMode)
{
    // Followed before the window is built: the window manager states the
    // frame while the fonts load, the window opens at its stored bounds and
    // is painted once, at its size.
    services.windowFrame.Follow(*this);
    // Set before the controls exist, so that they are made with it.
    setFont(StoredFont());
    m_layout->setupUi(this);
    m_layout->clientScroller->setWidget(m_layout->clientArea);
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
    ClipboardViewer1 = new TClipboardViewer(services.clipboard, shell::Application::Instance().Paste(), this);
    SpeedButton2 = m_layout->SpeedButton2;

    setWindowTitle(FromUtf8(window::stored::TfmMain.caption));
    // The layout stores the window's outer bounds, frame included, besides
    // the size of its client area at the designed frame.
    m_outerSize = ToRect(window::stored::TfmMain.outerBounds).size();
    ScaleToFont();
    move(StoredClientBounds(QMarginsF()).topLeft());
    // A lower client area scrolls the arrangement, which keeps the strips' height.
    m_layout->clientArea->setMinimumHeight(window::ArrangeClientArea(0, 0, m_scale).height);
    m_layout->clientArea->installEventFilter(this);
    for (TMemo* memo : {Memo1, Memo2, Memo3}) memo->SetCodePage(services.codePage);
    PageControl1->SetPageToolTip(TabSheet1, FromUtf8(window::RawPageToolTip(services.codePage.Name(), inputMode)));
    Memo2->UseInfoBackground();
    SetTabOrder();
    Memo1->setFocus();

    Memo1->OnChange = [this](QObject* sender) { Memo1Change(sender); };
    PageControl1->OnChange = [this](QObject* sender) { PageControl1Change(sender); };
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    SpeedButton2->OnClick = [this](QObject* sender) { SpeedButton2Click(sender); };
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this] { shell::DispatchEvent([this](QObject* sender) { CheckBox1Click(sender); }, CheckBox1); });
    ClipboardViewer1->OnClipboardChanged = [this](QObject* sender) { ClipboardViewer1ClipboardChanged(sender); };
    // A hand-over is pasted as the activation it belongs to would have pasted it.
    ClipboardViewer1->OnHandedOver = [this](QObject*) { SpeedButton1Click(&shell::Application::Instance()); };

    // Ctrl+V pastes and converts as a click on "Paste && Convert" does,
    // wherever the focus is in the window.
    auto* pasteKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_V), this);
    connect(pasteKey, &QShortcut::activated, this,
            [this] { shell::DispatchEvent([this](QObject* sender) { SpeedButton1Click(sender); }, SpeedButton1); });

    connect(&services.windowFrame, &platform::WindowFrame::Stated, this, &TfmMain::ApplyStoredOuterBounds);

    ClipboardViewer1->Loaded();
    shell::DispatchEvent([this](QObject* sender) { FormCreate(sender); }, this);
    fmMain = this;
}

TfmMain::~TfmMain()
{
    if (fmMain == this) fmMain = nullptr;
}

void TfmMain::SpeedButton1Click(QObject*) { m_form.SpeedButton1Click(); }

void TfmMain::FormCreate(QObject*) { m_form.FormCreate(); }

void TfmMain::Memo1Change(QObject*) { m_form.Memo1Change(); }

void TfmMain::PageControl1Change(QObject*) { m_form.PageControl1Change(); }

void TfmMain::CheckBox1Click(QObject*) { m_form.CheckBox1Click(); }

void TfmMain::ClipboardViewer1ClipboardChanged(QObject*) { m_form.ClipboardViewer1ClipboardChanged(); }

void TfmMain::SpeedButton2Click(QObject*) { m_form.SpeedButton2Click(); }

std::string TfmMain::ClipboardText(window::InputMode mode)
{
    const QString text = m_services.clipboard.ReadText(window::ClipboardUnitLimit(mode));
    return window::NarrowClipboardText(
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())}, m_services.codePage,
        mode);
}

std::string_view TfmMain::Text(window::TextBox box) const { return Memo(box).Text(); }

void TfmMain::SetText(window::TextBox box, std::string_view text) { Memo(box).SetText(text); }

void TfmMain::CaretToEnd(window::TextBox box) { Memo(box).CaretToEnd(); }

bool TfmMain::AlwaysOnTopTicked() const { return CheckBox1->isChecked(); }

void TfmMain::ClickPasteButton() { SpeedButton1->Click(); }

void TfmMain::SetTopmost(bool topmost) { m_services.windowOrder.SetTopmost(*this, topmost); }

void TfmMain::ShowAboutMessage(std::string_view text)
{
    AboutBox box(this, FromUtf8(text));
    box.exec();
}

// A handler hooked before is replaced.
void TfmMain::HookActivation(std::function<void()> paste)
{
    disconnect(m_activation);
    m_activation = connect(&shell::Application::Instance(), &shell::Application::OnActivate, this,
                           [paste = std::move(paste)](QObject*) { paste(); });
}

TMemo& TfmMain::Memo(window::TextBox box) const
{
    TMemo* const boxes[] = {Memo1, Memo2, Memo3};
    return *boxes[static_cast<std::size_t>(box)];
}

// On a screen of another resolution than 96 pixels per inch every stored
// position and size is scaled (window::ScaleForFont), the window's
// own sizes included: controls scaled in a window of the designed size would
// not fit in it, and where Qt scales for the resolution itself it scales the
// whole window alike. The window's position is a place on the screen and
// stays. At 96 the font is the designed one: no second font is loaded.
void TfmMain::ScaleToFont()
{
    const int dpi = logicalDpiY();
    if (dpi == window::DesignedDpi) return;
    m_scale = window::ScaleForFont(dpi, fontMetrics().height(),
                                   QFontMetrics(StoredFont(window::DesignedFontPixelSize)).height());
    for (const window::ControlLayout* control : window::stored::Controls) {
        if (control->parent != window::stored::Panel1.name) continue;
        auto* placed = Panel1->findChild<QWidget*>(FromUtf8(control->name), Qt::FindDirectChildrenOnly);
        placed->setGeometry(ToRect(m_scale(control->bounds)));
    }
    PageControl1->Scale(m_scale.actual, m_scale.designed);
    const auto scaleSize = [this](QSize s) { return QSize(m_scale(s.width()), m_scale(s.height())); };
    resize(scaleSize(size()));
    m_outerSize = scaleSize(m_outerSize);
}

// The stored tab order (window::TabOrder) over the controls that take the
// focus from Tab. The page control's stop is its row of tabs, its own child,
// which the layout cannot name.
void TfmMain::SetTabOrder()
{
    QWidget* previous = nullptr;
    for (const window::ControlLayout* control : window::TabOrder()) {
        auto* stop = control->name == window::stored::PageControl1.name
                         ? PageControl1->Tabs()
                         : findChild<QWidget*>(FromUtf8(control->name));
        if (!(stop->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

// The strips follow the client area, which the window scrolls when it is
// lower than they need.
void TfmMain::ArrangeClientArea()
{
    const QSize area = m_layout->clientArea->size();
    const window::ClientArrangement placed = window::ArrangeClientArea(area.width(), area.height(), m_scale);
    Memo1->setGeometry(ToRect(placed.Memo1));
    PageControl1->setGeometry(ToRect(placed.PageControl1));
    Panel1->setGeometry(ToRect(placed.Panel1));
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_layout->clientArea && event->type() == QEvent::Resize) ArrangeClientArea();
    return QWidget::eventFilter(watched, event);
}

// The stored bounds are the outer ones, frame included, so the client area
// is what the frame leaves of them. A window manager may state an estimate
// of the frame before it maps the window and the real frame afterwards: each
// statement applies the stored bounds again, until the window has been
// moved or sized otherwise, by the user's or the desktop's doing.
void TfmMain::ApplyStoredOuterBounds(QMarginsF frame)
{
    if (m_clientBoundsAsked && geometry() != *m_clientBoundsAsked) return;
    m_clientBoundsAsked = StoredClientBounds(frame);
    setGeometry(*m_clientBoundsAsked);
}

// The stored position is a place on the screen, in its own pixels, whatever
// Qt's units there; the size is in Qt's units, scaled as the controls are.
// Where the outer bounds would reach outside the part of the screen that
// windows may take, the window opens moved in (lorvane::window::PlaceWithin).
// The client bounds that `frame` leaves are then what Qt's units come
// nearest to, the window still whole.
QRect TfmMain::StoredClientBounds(QMarginsF frame) const
{
    const window::Bounds& stored = window::stored::TfmMain.outerBounds;
    const QScreen& screen = ScreenPixels::ScreenAt({stored.left, stored.top});
    const ScreenPixels pixels(screen);
    const QSize size = pixels.ToPixels(m_outerSize);
    const QRect area = pixels.ToPixels(screen.availableGeometry());
    const window::Bounds placed =
        window::PlaceWithin({stored.left, stored.top, size.width(), size.height()}, ToBounds(area));
    const QMargins framePixels = pixels.ToPixels(frame);
    return pixels.ToUnits(ToRect(placed).marginsRemoved(framePixels), area.marginsRemoved(framePixels));
}

}  // namespace lorvane::qt
