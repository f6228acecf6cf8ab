/*
 * Shows the opening screens one at a time in a frameless, fixed-size dialog. Ac takes its own
 * clone of the connection, centres the window on its owner and loads screen 1. REsimGoster
 * disables the arrows, starts the busy indicator and runs a background task; the task asks the
 * server for the count and for screen i-1, then sets the title, picture and search word on the
 * interface thread. The Await callback turns the buttons back on and emits yuklendi. Buttons and
 * arrow keys move sirasi within 1..adet and are refused while m_yukleniyor is set. Every key press
 * passes through FormKeyDown, by way of an event filter on every child, so any non-modifier key
 * other than the arrows closes the window.
 */
#include "acilisreklam.h"

#include "remote/baglanti.h"
#include "remote/onaltilik.h"
#include "remote/proxim.h"
#include "widgets/arayuz.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/mesgul.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zelvar
{

namespace
{

const QColor kLacivert(0, 64, 128);

// True for keys that only modify others, and for Key_unknown. FormKeyDown lets these through, so
// pressing Shift or Ctrl alone does not count as "any other key" and does not close the window.
bool degistiriciTusu(int tus)
{
    switch (tus) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------
// Picture

TiklanirResim::TiklanirResim(QWidget* ust) : QWidget(ust)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void TiklanirResim::setResim(const QImage& resim)
{
    m_resim = resim;
    update();
}

void TiklanirResim::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_resim.isNull())
        return;
    QSize boyut = m_resim.size();
    // A picture is only ever scaled down, never up. For example, a 1200x400 picture in the 600x400
    // area becomes 600x200 and is drawn at y = (400-200)/2 = 100. A 300x200 picture keeps its own
    // size and is centred.
    if (boyut.width() > width() || boyut.height() > height())
        boyut.scale(size(), Qt::KeepAspectRatio);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint((width() - boyut.width()) / 2, (height() - boyut.height()) / 2), boyut), m_resim);
}

void TiklanirResim::mouseReleaseEvent(QMouseEvent* olay)
{
    // The click counts only when the left button is released inside the widget, so pressing and
    // then dragging off the picture cancels the choice.
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
        emit tiklandi();
    QWidget::mouseReleaseEvent(olay);
}

// ---------------------------------------------------------------------------------------
// Window

Tacilisreklam::Tacilisreklam(QWidget* ust) : QDialog(ust, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("acilisreklam"));
    // No caption is drawn; the title names the window for the task bar, and screen readers
    // hear it with the screen's title and counter (sayaciYaz).
    setWindowTitle(QStringLiteral("Açılış Ekranı"));
    // The width is the 600-pixel picture plus the 3-pixel layout margin on each side. The height
    // is 3 + 33 (title) + 400 (picture) + 41 (bottom row) + 3 = 480.
    setFixedSize(606, 480);
    // Lets the dialog itself take keyboard focus, so key presses reach keyPressEvent even though
    // the buttons and picture never take focus.
    setFocusPolicy(Qt::StrongFocus);

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(3, 3, 3, 3);
    dikey->setSpacing(0);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFixedHeight(33);
    QFont baslik = Label1->font();
    baslik.setPixelSize(16);
    baslik.setBold(true);
    Label1->setFont(baslik);
    dikey->addWidget(Label1);

    cxImage1 = new TiklanirResim(this);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    cxImage1->setAccessibleName(QStringLiteral("Açılış ekranı resmi"));
    cxImage1->setFixedSize(600, 400);
    dikey->addWidget(cxImage1);
    connect(cxImage1, &TiklanirResim::tiklandi, this, &Tacilisreklam::cxImage1Click);

    auto* alt = new QWidget(this);
    alt->setFixedHeight(41);
    auto* satir = new QHBoxLayout(alt);
    satir->setContentsMargins(4, 4, 4, 4);
    Button1 = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), alt);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAccessibleName(QStringLiteral("Önceki"));
    Button1->setToolTip(QStringLiteral("Önceki"));
    Button2 = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), alt);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAccessibleName(QStringLiteral("Sonraki"));
    Button2->setToolTip(QStringLiteral("Sonraki"));
    for (QPushButton* d : {Button1, Button2}) {
        // The arrow buttons never hold focus and never become the default button, so the keyboard
        // is handled only by FormKeyDown.
        d->setFocusPolicy(Qt::NoFocus);
        d->setAutoDefault(false);
        d->setFixedSize(48, 31);
        satir->addWidget(d);
    }
    connect(Button1, &QPushButton::clicked, this, &Tacilisreklam::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tacilisreklam::Button2Click);

    gifstokara = new MesgulGostergesi(alt);
    gifstokara->setObjectName(QStringLiteral("gifstokara"));
    gifstokara->setAccessibleName(QStringLiteral("Yükleniyor"));
    gifstokara->setFixedSize(28, 28);
    gifstokara->hide();
    satir->addWidget(gifstokara);

    Label2 = new QLabel(alt);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setMinimumWidth(80);
    satir->addWidget(Label2);
    satir->addStretch(1);

    Button1xxx = new QPushButton(QStringLiteral("Kapat"), alt);
    Button1xxx->setObjectName(QStringLiteral("Button1xxx"));
    Button1xxx->setAutoDefault(false);
    Button1xxx->setMinimumWidth(90);
    satir->addWidget(Button1xxx);
    connect(Button1xxx, &QPushButton::clicked, this, &Tacilisreklam::Button1xxxClick);
    dikey->addWidget(alt);

    // The window sees every key first, whatever has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

Tacilisreklam::~Tacilisreklam() = default;

void Tacilisreklam::Ac(QWidget* sahip, const Baglanti& baglanti, const TSonucBilgisi& bilgi)
{
    // The window owns its clone through the shared pointer, and each background load holds a
    // further reference to it.
    con = baglanti.Clone();
    Bilgim.Kopyala(bilgi);
    if (sahip) {
        const QRect g = sahip->window()->frameGeometry();
        // Centred on the owner's top-level frame. Without an owner, the dialog keeps its default
        // position.
        move(g.center() - QPoint(width() / 2, height() / 2));
    }
    // Set before the load so that the counter written on arrival reads "1 / n".
    sirasi = 1;
    REsimGoster(1);
}

void Tacilisreklam::sayaciYaz()
{
    Label2->setText(QStringLiteral("%1 / %2").arg(sirasi).arg(adet));
    setAccessibleName(QStringLiteral("%1: %2, %3").arg(windowTitle(), Label1->text(), Label2->text()));
}

void Tacilisreklam::REsimGoster(int i)
{
    // Before Ac there is no connection, and nothing is loaded.
    if (!con)
        return;
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    gifstokara->show();
    gifstokara->baslat();
    m_yukleniyor = true;

    // The QPointer lets every closure detect that the dialog has been deleted meanwhile. The
    // shared pointer copy keeps the connection alive for the task either way.
    QPointer<Tacilisreklam> pencere(this);
    std::shared_ptr<Baglanti> baglanti = con;
    StartAsync([pencere, baglanti, i] {
        if (!BaglantiKontrol(*baglanti, 1))
            return;
        // Any failure ends the load without a word; what is shown stays.
        try {
            TServerMethods1Client p(*baglanti);
            // The count is stored before the screen is requested, so adet is refreshed even when
            // that screen then fails to load.
            const int n = p.AcilisReklamAdet();
            ArayuzdeCalistir([&] {
                if (pencere)
                    pencere->adet = n;
            });
            // The server counts screens from zero, so screen 1 is requested as index 0.
            const TAcilisEkran* gelen = p.AcilisREklamVer(i - 1);
            if (!gelen)
                throw std::runtime_error("açılış ekranı gelmedi");
            TAcilisEkran ekran;
            ekran.Kopyala(*gelen);
            // Decoded before anything changes: a screen whose picture cannot be read leaves
            // title, picture and search word of the one shown before.
            const QImage resim = QImage::fromData(HexCoz(ekran.Resim()));
            if (resim.isNull())
                throw std::runtime_error("açılış ekranı resmi okunamadı");
            ArayuzdeCalistir([&] {
                if (!pencere)
                    return;
                pencere->Label1->setText(ekran.Baslik());
                pencere->cxImage1->setResim(resim);
                pencere->cxImage1->setAccessibleDescription(ekran.Baslik());
                pencere->sayaciYaz();
                pencere->arama = ekran.Arama();
            });
        } catch (const std::exception&) {
        }
        baglanti->Close();
    })
        ->Await(
            [pencere] {
                // Runs after the task on the interface thread, whether the load succeeded, failed,
                // or stopped at the connection check.
                if (!pencere)
                    return;
                pencere->Button1->setEnabled(true);
                pencere->Button2->setEnabled(true);
                pencere->gifstokara->durdur();
                pencere->gifstokara->hide();
                pencere->m_yukleniyor = false;
                emit pencere->yuklendi();
            },
            this);
}

void Tacilisreklam::Button1Click()
{
    // Refused while a load is running: the buttons are disabled then, but arrow keys arrive here
    // directly. At screen 1 there is nothing earlier.
    if (m_yukleniyor || sirasi == 1)
        return;
    // The counter shows the new position at once, before the screen arrives.
    --sirasi;
    REsimGoster(sirasi);
    sayaciYaz();
}

void Tacilisreklam::Button2Click()
{
    // adet stays 0 until a load reports it, so Next does nothing before then. For example, with
    // adet 3 and sirasi 3 the click is ignored.
    if (m_yukleniyor || sirasi >= adet)
        return;
    ++sirasi;
    REsimGoster(sirasi);
    sayaciYaz();
}

void Tacilisreklam::Button1xxxClick()
{
    reject();
}

void Tacilisreklam::cxImage1Click()
{
    // A search word made only of blanks counts as none, so the click closes the window with
    // Cancel.
    if (arama.trimmed().isEmpty())
        reject();
    else
        accept();
}

bool Tacilisreklam::FormKeyDown(int tus)
{
    // Returning false hands modifier keys on to the default handling.
    if (degistiriciTusu(tus))
        return false;
    if (tus == Qt::Key_Left) {
        Button1Click();
        return true;
    }
    if (tus == Qt::Key_Right) {
        Button2Click();
        return true;
    }
    // Every other key, Escape and Enter included, closes the window with Cancel.
    reject();
    return true;
}

bool Tacilisreklam::eventFilter(QObject* nesne, QEvent* olay)
{
    // Returning FormKeyDown's true consumes the key before the child that had it sees it.
    if (olay->type() == QEvent::KeyPress)
        return FormKeyDown(static_cast<QKeyEvent*>(olay)->key());
    return QDialog::eventFilter(nesne, olay);
}

void Tacilisreklam::keyPressEvent(QKeyEvent* olay)
{
    // Covers keys sent to the dialog itself rather than to a filtered child.
    if (!FormKeyDown(olay->key()))
        QDialog::keyPressEvent(olay);
}

void Tacilisreklam::paintEvent(QPaintEvent* olay)
{
    QDialog::paintEvent(olay);
    QPainter p(this);
    p.setPen(QPen(kLacivert, 2));
    // Inset by one pixel so that the 2-pixel pen draws its whole stroke inside the window.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace zelvar
