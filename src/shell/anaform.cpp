#include "anaform.h"

#include "girisformu.h"
#include "platform/duzendeposu.h"
#include "platform/kabuk.h"
#include "platform/kimlik.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "remote/websitesi.h"
#include "widgets/arayuz.h"
#include "widgets/beklesin.h"
#include "widgets/diyalog.h"
#include "widgets/hizmetler.h"
#include "widgets/ikonlar.h"
#include "widgets/izgara.h"
#include "widgets/kayitliparcalar.h"
#include "widgets/mesaj.h"
#include "widgets/mesgul.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace zelvar
{

namespace
{

const QString kBaslik = QStringLiteral("Zelvar Otomotiv B2B Programı");
const QColor kLacivert(0, 64, 128);

QLabel* etiket(const QString& metin, QWidget* ust, Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(metin, ust);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(hiza);
    return l;
}

} // namespace

TForm1::TForm1(QWidget* parent) : TForm1(programKaydi(), parent) {}

TForm1::TForm1(SayfaKaydi kayit, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kBaslik);
    QFont yazi(QStringLiteral("Tahoma"));
    yazi.setPixelSize(13);
    yazi.setBold(true);
    setFont(yazi);
    resize(1350, 652);

    // The shell's own entries of the general menu sit between those of the subsystems.
    kayit.menuEkle(
        {.ad = QStringLiteral("httpwwwdravikcom1"), .baslik = QString(), .sira = 30, .eylem = [this](AnaBaglam&) {
             httpwwwdravikcom1Click();
         }});
    kayit.menuEkle(
        {.ad = QStringLiteral("G1"), .baslik = QStringLiteral("Çıkış"), .sira = 40, .eylem = [this](AnaBaglam&) {
             G1Click();
         }});
    m_kayit = std::move(kayit);
    // Services without a page exist from the start; sign-in uses the staff console.
    for (const auto& kurulum : m_kayit.hizmetKurulumlari())
        kurulum(*this);
}

void TForm1::govdeKur()
{
    if (m_parcalar)
        return;
    auto* govde = new QWidget(this);
    auto* dikey = new QVBoxLayout(govde);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    // The pages come first: the header, the search bar and the bands hold widgets they made.
    sPageControl1 = new QTabWidget(govde);
    m_parcalar = new KayitliParcalar(std::move(m_kayit), *this, sPageControl1);
    baslikKur(dikey);
    aramaCubuguKur(dikey);
    sekmeleriBicimle();
    dikey->addWidget(sPageControl1);
    aciklamaKur(dikey);
    auto* altBant = new QWidget(govde);
    altBant->setObjectName(QStringLiteral("Panel5"));
    auto* altDikey = new QVBoxLayout(altBant);
    altDikey->setContentsMargins(0, 0, 0, 0);
    altDikey->setSpacing(0);
    m_parcalar->yuvayaKoy(Yuva::AltBant, altBant, altDikey);
    dikey->addWidget(altBant);
    setCentralWidget(govde);

    m_parcalar->kurulumlariCalistir();
    if (QLineEdit* kutu = aramaKutusu())
        kutu->setFocus();

    // Back to the search box from anywhere in the window, its text selected for a new word.
    for (const QKeySequence& tus : {QKeySequence(Qt::Key_F3), QKeySequence(QKeySequence::Find)}) {
        auto* kisayol = new QShortcut(tus, this);
        connect(kisayol, &QShortcut::activated, this, [this] {
            if (AramaHizmeti* a = hizmet<AramaHizmeti>())
                a->aramaKutusunuOdakla();
        });
    }
    // The next and the previous tab from anywhere, the search box and the grids included
    // (a grid keeps Ctrl+Tab and Ctrl+PageDown for itself otherwise).
    const std::pair<QKeySequence, int> sekmeTuslari[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                                         {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                                         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                                         {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto& [tus, yon] : sekmeTuslari) {
        auto* kisayol = new QShortcut(tus, this);
        connect(kisayol, &QShortcut::activated, this, [this, yon = yon] { sekmeDegistir(yon); });
    }
}

void TForm1::sekmeDegistir(int yon)
{
    const int n = sPageControl1->count();
    if (n < 2)
        return;
    int i = sPageControl1->currentIndex();
    for (int adim = 0; adim < n; ++adim) {
        i = (i + yon + n) % n;
        if (sPageControl1->isTabVisible(i) && sPageControl1->isTabEnabled(i))
            break;
    }
    sPageControl1->setCurrentIndex(i);
    // The focus goes with the page: its first field, so the keys act on what is shown.
    QWidget* sayfa = sPageControl1->currentWidget();
    if (!sayfa || sayfa->isAncestorOf(QApplication::focusWidget()))
        return;
    for (QWidget* w = sayfa->nextInFocusChain(); w && w != sayfa; w = w->nextInFocusChain()) {
        if (sayfa->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

TForm1::~TForm1()
{
    // The pages take their services back as they go, so they go while the registry lives.
    delete takeCentralWidget();
}

void TForm1::baslikKur(QVBoxLayout* dikey)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(100);
    auto* satir = new QHBoxLayout(panel);
    satir->setContentsMargins(4, 0, 4, 0);

    auto* logoEtiketi = new QLabel(panel);
    logoEtiketi->setObjectName(QStringLiteral("Image1"));
    logoEtiketi->setPixmap(logo(242, 96));
    logoEtiketi->setFixedWidth(242);
    logoEtiketi->setAccessibleName(QStringLiteral("Zelvar Otomotiv"));
    satir->addWidget(logoEtiketi);

    auto* kimlik = new QWidget(panel);
    auto* izgara = new QGridLayout(kimlik);
    // The header is 100 pixels high: a wrapped salesperson line needs the room of the margins.
    izgara->setContentsMargins(0, 2, 0, 2);
    izgara->setVerticalSpacing(2);
    izgara->setColumnStretch(0, 18);
    izgara->setColumnStretch(1, 82);
    const char* basliklar[] = {"Kullanıcı: ", "Firma: ", "Temsilci: "};
    QLabel** degerler[] = {&kullanicilbl, &cariadilbl, &saticilbl};
    const char* adlar[] = {"kullanicilbl", "cariadilbl", "saticilbl"};
    for (int i = 0; i < 3; ++i) {
        auto* baslik = etiket(QString::fromUtf8(basliklar[i]), kimlik, Qt::AlignRight | Qt::AlignVCenter);
        izgara->addWidget(baslik, i, 0);
        *degerler[i] = etiket(QString(), kimlik);
        QLabel* deger = *degerler[i];
        deger->setObjectName(QString::fromLatin1(adlar[i]));
        // Server text: never markup.
        deger->setTextFormat(Qt::PlainText);
        deger->setWordWrap(i > 0);
        // The caption names its value; the value says what it shows.
        baslik->setBuddy(deger);
        izgara->addWidget(deger, i, 1);
    }
    satir->addWidget(kimlik, 1);
    m_parcalar->yuvayaKoy(Yuva::BaslikAfisi, panel, satir);

    Genelmenu = new QMenu(this);
    Genelmenu->setObjectName(QStringLiteral("Genelmenu"));
    m_parcalar->menuyuKur(Genelmenu);
    httpwwwdravikcom1 = Genelmenu->findChild<QAction*>(QStringLiteral("httpwwwdravikcom1"));

    Button3 = new QToolButton(panel);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setIcon(simge(Simge::Menu));
    Button3->setIconSize(QSize(32, 32));
    // The whole button opens the menu, not only its arrow.
    Button3->setPopupMode(QToolButton::InstantPopup);
    Button3->setMenu(Genelmenu);
    Button3->setFixedSize(64, 48);
    Button3->setAccessibleName(QStringLiteral("Genel menü"));
    satir->addWidget(Button3, 0, Qt::AlignRight | Qt::AlignVCenter);
    dikey->addWidget(panel);
}

void TForm1::aramaCubuguKur(QVBoxLayout* dikey)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setFixedHeight(35);
    auto* satir = new QHBoxLayout(panel);
    satir->setContentsMargins(4, 2, 4, 2);
    m_parcalar->yuvayaKoy(Yuva::AramaCubugu, panel, satir);
    m_parcalar->gostergeleriKoy(panel, satir);
    satir->addStretch(1);
    dikey->addWidget(panel);

    auto* serit = new QWidget(this);
    serit->setObjectName(QStringLiteral("ustSerit"));
    auto* seritSatiri = new QHBoxLayout(serit);
    seritSatiri->setContentsMargins(0, 0, 0, 0);
    seritSatiri->setSpacing(0);
    m_parcalar->yuvayaKoy(Yuva::UstSerit, serit, seritSatiri);
    dikey->addWidget(serit);
}

namespace
{
// The tab captions take the largest font, up to the design's, with which every tab shows whole
// on the window's width: a narrow window gets smaller captions rather than scroll arrows.
class SekmeSigdirici : public QObject
{
public:
    SekmeSigdirici(QTabWidget* sekmeler, const QFont& yazi) : QObject(sekmeler), m_sekmeler(sekmeler), m_yazi(yazi)
    {
        sekmeler->tabBar()->setFont(yazi);
        sekmeler->installEventFilter(this);
    }

    bool eventFilter(QObject* nesne, QEvent* e) override
    {
        // A new counter in a caption asks the tab widget for a new layout.
        if (nesne == m_sekmeler && !m_sigdiriliyor &&
            (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest))
            sigdir();
        return false;
    }

private:
    static constexpr int kEnKucukYazi = 9;

    void sigdir()
    {
        m_sigdiriliyor = true;
        QTabBar* bar = m_sekmeler->tabBar();
        // Measured on a hidden copy: trying fonts on the bar itself would ask for new layouts.
        while (m_olcu.count() > bar->count())
            m_olcu.removeTab(m_olcu.count() - 1);
        while (m_olcu.count() < bar->count())
            m_olcu.addTab(QString());
        m_olcu.setIconSize(bar->iconSize());
        m_olcu.setExpanding(bar->expanding());
        for (int i = 0; i < bar->count(); ++i) {
            m_olcu.setTabText(i, bar->tabText(i));
            m_olcu.setTabIcon(i, bar->tabIcon(i));
        }
        QFont yazi = m_yazi;
        for (int px = m_yazi.pixelSize(); px >= kEnKucukYazi; --px) {
            yazi.setPixelSize(px);
            m_olcu.setFont(yazi);
            if (m_olcu.sizeHint().width() <= m_sekmeler->width())
                break;
        }
        if (bar->font() != yazi)
            bar->setFont(yazi);
        m_sigdiriliyor = false;
    }

    QTabWidget* m_sekmeler;
    QFont m_yazi;
    QTabBar m_olcu;
    bool m_sigdiriliyor = false;
};
} // namespace

void TForm1::sekmeleriBicimle()
{
    sPageControl1->setObjectName(QStringLiteral("sPageControl1"));
    sPageControl1->setIconSize(QSize(24, 24));
    sPageControl1->tabBar()->setExpanding(false);
    QFont sekmeYazisi(QStringLiteral("Tahoma"));
    sekmeYazisi.setPixelSize(13);
    sekmeYazisi.setBold(true);
    new SekmeSigdirici(sPageControl1, sekmeYazisi);
    // White captions on the dark blue of the header rows.
    QPalette sekmeRengi = sPageControl1->tabBar()->palette();
    for (auto rol : {QPalette::Window, QPalette::Button})
        sekmeRengi.setColor(rol, kLacivert);
    for (auto rol : {QPalette::WindowText, QPalette::ButtonText})
        sekmeRengi.setColor(rol, Qt::white);
    sPageControl1->tabBar()->setPalette(sekmeRengi);
}

void TForm1::aciklamaKur(QVBoxLayout* dikey)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel3"));
    panel->setFixedHeight(27);
    auto* satir = new QHBoxLayout(panel);
    satir->setContentsMargins(4, 0, 4, 0);
    satir->setSpacing(2);
    satir->addWidget(etiket(QStringLiteral("Durum Açıklaması:    "), panel));
    // The legend lists the states in this order; the numbers are the stock-state values.
    const std::pair<int, const char*> durumlar[] = {{1, " Stok mevcut  "},  {2, " Telefon Açınız  "},
                                                    {3, " Yolda  "},        {5, " Tedarik Sürecinde "},
                                                    {4, " Özel Sipariş  "}, {0, " Yok  "}};
    for (const auto& [durum, metin] : durumlar) {
        auto* ikon = new QLabel(panel);
        ikon->setPixmap(stokDurumIkonu(durum).pixmap(24, 24));
        ikon->setAccessibleName(QString::fromUtf8(metin).trimmed());
        satir->addWidget(ikon);
        satir->addWidget(etiket(QString::fromUtf8(metin), panel));
    }
    satir->addStretch(1);
    dikey->addWidget(panel);
}

QWidget* TForm1::sayfa(const QString& ad)
{
    return m_parcalar ? m_parcalar->sayfa(ad) : nullptr;
}

Izgara* TForm1::izgara(const QString& sekmeAdi)
{
    QWidget* s = sayfa(sekmeAdi);
    return s ? s->findChild<Izgara*>() : nullptr;
}

QLineEdit* TForm1::aramaKutusu() const
{
    return findChild<QLineEdit*>(QStringLiteral("araedit"));
}

MesgulGostergesi* TForm1::gosterge(const QString& ad)
{
    return m_parcalar ? m_parcalar->gosterge(ad) : nullptr;
}

void TForm1::sekmeBasligiYaz(const QString& sayfaAdi, const QString& baslik)
{
    if (m_parcalar)
        m_parcalar->sekmeBasligiYaz(sayfaAdi, baslik);
}

void TForm1::sekmeyiAc(const QString& sayfaAdi)
{
    if (m_parcalar)
        m_parcalar->sekmeyiAc(sayfaAdi);
}

void TForm1::cariDegisti()
{
    AnaBilgiAl();
    if (m_parcalar)
        m_parcalar->cariDegisti();
}

QString TForm1::anaSayfaAdresi() const
{
    return AnaSayfaAdresi(Yapilandirma::gecerli().webTaban);
}

bool TForm1::FormCreate()
{
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(QStringLiteral("Zelvar Otomotiv B2B"));
    setWindowTitle(kBaslik);

    sbilgi = TSonucBilgisi();
    sbilgi.setBilgiSayarAdi(BilgisayarAdiAl());
    sbilgi.setBilgisayarKullanici(KullaniciAdiAl());
    sbilgi.setIcip(IcIpAl());
    sbilgi.setBILGISAYARID(BilgisayarIdAl());

    const Yapilandirma& ayar = Yapilandirma::gecerli();
    bagc.Params()[QStringLiteral("HostName")] = ayar.sunucuHost;
    bagc.Params()[QStringLiteral("Port")] = QString::number(ayar.sunucuPort);
    bagc.Params()[QStringLiteral("Tls")] = ayar.sunucuTls ? QStringLiteral("1") : QStringLiteral("0");
    bagc.Params()[QStringLiteral("Pin")] = ayar.sunucuPin;

    if (!GirisYap())
        return false;
    httpwwwdravikcom1->setText(QUrl(ayar.webTaban).host());

    // The start list: every item asks at once, each on a worker and a pooled connection of its
    // own, and fills its surface as its answer comes; the closing steps wait for all of them.
    AnaBilgiAl();
    const QList<BaslangicTanimi> ogeler = m_parcalar->kayit().baslangiclar();
    auto kalan = std::make_shared<qsizetype>(ogeler.size());
    const auto biri = [this, kalan] {
        if (--*kalan == 0)
            baslangicSonrasi();
    };
    if (ogeler.isEmpty())
        StartAsync({})->Await([this] { baslangicSonrasi(); }, this);
    for (const BaslangicTanimi& oge : ogeler)
        StartAsync([this, is = oge.arkaPlan] {
            if (is)
                is(*this);
        })->Await(biri, this);
    return true;
}

bool TForm1::GirisYap()
{
    Tgirisform giris(this);
    giris.bagim = &bagc;
    giris.Bilgim = &sbilgi;
    giris.cariSecici = hizmet<CariSecimHizmeti>();
    // Every way out of the window but a successful sign-in has already ended the process.
    if (DiyalogCalistir(giris) != QDialog::Accepted)
        return false;
    govdeKur();
    KullaniciTipineUyarla();
    // The grids' remembered layouts are this user's; the user-kind rules above already hold.
    DuzenDeposu::ortak().setKullanici(QString::number(sbilgi.CARINO()) + QLatin1Char('|') + sbilgi.Kullanicimail());
    return true;
}

void TForm1::KullaniciTipineUyarla()
{
    m_parcalar->kullaniciTipineUyarla(sbilgi.MusteriTipi());
}

void TForm1::AnaBilgiAl()
{
    ArayuzdeCalistir([this] {
        kullanicilbl->setText(sbilgi.ADI());
        cariadilbl->setText(sbilgi.CariAdi());
        saticilbl->setText(sbilgi.SaticiAdi() + QStringLiteral(" Telefonu: ") + sbilgi.SaticiTelefon() +
                           QStringLiteral(" email: ") + sbilgi.SaticiMail());
    });
}

void TForm1::baslangicSonrasi()
{
    for (const BaslangicTanimi& oge : m_parcalar->kayit().baslangiclar())
        if (oge.sonra)
            oge.sonra(*this);
}

void TForm1::httpwwwdravikcom1Click()
{
    AdresAc(anaSayfaAdresi());
    if (auto* arama = hizmet<AramaHizmeti>())
        arama->aramaKutusunuOdakla();
}

void TForm1::G1Click()
{
    close();
}

// "Evet" ends the process on the spot: no window closes and nothing is saved, so the
// window itself never closes through this path.
void TForm1::FormCloseQuery(bool& CanClose)
{
    CanClose = false;
    const auto cevap = MesajGoster(QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"), MesajTuru::Soru,
                                   QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::Yes);
    if (cevap == QMessageBox::Yes)
        ProgramiSonlandir(0);
}

void TForm1::closeEvent(QCloseEvent* olay)
{
    bool CanClose = false;
    FormCloseQuery(CanClose);
    olay->setAccepted(CanClose);
}

} // namespace zelvar
