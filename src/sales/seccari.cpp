/*
 * Builds the dealer-choosing dialog. A top bar has a button for all customers and seven state
 * buttons that show order counts. An upper-casing search box feeds a grid, and beside it a panel
 * shows the focused customer's data. A context menu downloads and opens reports. Each server call
 * goes through cagir, which opens the connection once, runs the call, closes the connection and
 * shows any error; bag and bilgim must be set before any call does anything. A choice is written
 * into bilgim by SecimiOnayla, which then accepts the dialog. Vazgeç ends the program instead.
 */
#include "seccari.h"

#include "durumsimgeleri.h"
#include "sutunlar.h"
#include "tarihsec.h"

#include "platform/kabuk.h"
#include "platform/klasorler.h"
#include "platform/surec.h"
#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "remote/sayibicimi.h"
#include "remote/tel.h"
#include "widgets/baglantikontrol.h"
#include "widgets/diyalog.h"
#include "widgets/hizmetler.h"
#include "widgets/izgara.h"
#include "widgets/mesaj.h"
#include "widgets/sekmeyukle.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSplitter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvar
{

namespace
{

// ad becomes the button's object name. ipucu is its tooltip and the base of its accessible name.
struct DurumTanimi {
    const char* ad;
    const char* ipucu;
    const char* etiket; // the state's name, written under its count
};

// The seven state buttons in their order; button i lists state i + 1.
const DurumTanimi kDurumlar[] = {
    {"sepettus", "Sipariş sepetinde \nstok olan carileri listeler.", "Sepette"},
    {"alinditus", "Yeni Alınan \nSiparişleri Listeler", "Yeni Alınan"},
    {"onaylanditus", "Onaylanan Siparişler", "Onaylanan"},
    {"goruldutus", "Görülen Siparişler", "Görülen"},
    {"parcalihazirlandi", "Eksik Hazırlanan siparişler", "Eksik Hazırlanan"},
    {"hazirlanditus", "Hazırlanan Siparişler", "Hazırlanan"},
    {"sevktus", "Sevk Edilen Siparişler", "Sevk Edilen"},
};

// A state button: its picture, the count in large red type and the state's name under it,
// so the buttons can be told apart without their hints. Wide enough for both whatever the
// fonts.
class DurumDugmesi : public QToolButton
{
public:
    DurumDugmesi(const QString& etiket, QWidget* ust) : QToolButton(ust), m_etiket(etiket) {}

    QString etiket() const { return m_etiket; }

    // Width is the larger of 155 and the margins, icon and wider text added up. A 48-pixel icon
    // and 40 pixels of text give 6+48+6+40+6 = 106, so 155 is used. Height is always 60.
    QSize sizeHint() const override
    {
        const int metin = std::max(fontMetrics().horizontalAdvance(text()), etiketYazisi().horizontalAdvance(m_etiket));
        return {std::max(155, kKenar + iconSize().width() + kKenar + metin + kKenar), 60};
    }
    // Equal to sizeHint, so no layout can squeeze the count or the name.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter boya(this);
        QStyleOptionToolButton secenek;
        initStyleOption(&secenek);
        // Without text and icon, the style draws only the frame and background; both are painted
        // by hand below.
        secenek.text.clear();
        secenek.icon = QIcon();
        boya.drawComplexControl(QStyle::CC_ToolButton, secenek);
        const QRect simge(kKenar, (height() - iconSize().height()) / 2, iconSize().width(), iconSize().height());
        icon().paint(&boya, simge, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        const QRect alan = rect().adjusted(simge.right() + kKenar, 2, -kKenar, -2);
        const QFontMetrics ek = etiketYazisi();
        boya.setPen(palette().color(QPalette::ButtonText));
        // The count is centred in the area above the name strip, and the name fills the strip at
        // the bottom.
        boya.drawText(alan.adjusted(0, 0, 0, -ek.height()), Qt::AlignCenter, text());
        boya.setFont(etiketFontu());
        boya.setPen(palette().color(QPalette::WindowText));
        boya.drawText(QRect(alan.left(), alan.bottom() - ek.height(), alan.width(), ek.height()), Qt::AlignCenter,
                      m_etiket);
    }

private:
    static constexpr int kKenar = 6;

    // Based on the button's font, which durumDugmesi sets to 26 px bold, but at 11 px and not
    // bold.
    QFont etiketFontu() const
    {
        QFont f = QToolButton::font();
        f.setPixelSize(11);
        f.setBold(false);
        return f;
    }
    QFontMetrics etiketYazisi() const { return QFontMetrics(etiketFontu()); }

    QString m_etiket;
};

bool enterMi(const QEvent* olay)
{
    if (olay->type() != QEvent::KeyPress)
        return false;
    const int tus = static_cast<const QKeyEvent*>(olay)->key();
    return tus == Qt::Key_Return || tus == Qt::Key_Enter;
}

// The button's count, also in what a screen reader says.
void sayacYaz(QToolButton* dugme, const QString& sayi)
{
    dugme->setText(sayi);
    // simplified turns the tooltips' line breaks into spaces. A count of 5 on "Onaylanan
    // Siparişler" gives "Onaylanan Siparişler: 5", and an empty count gives the name alone.
    const QString ad = dugme->toolTip().simplified();
    dugme->setAccessibleName(sayi.isEmpty() ? ad : ad + QStringLiteral(": ") + sayi);
}

QToolButton* durumDugmesi(const DurumTanimi& tanim, int durum, QWidget* ust)
{
    auto* d = new DurumDugmesi(QString::fromUtf8(tanim.etiket), ust);
    const QString ad = QString::fromLatin1(tanim.ad);
    const QString ipucu = QString::fromUtf8(tanim.ipucu);
    d->setObjectName(ad);
    d->setToolTip(ipucu);
    d->setIcon(durumSimgesi(durum));
    d->setIconSize(QSize(48, 48));
    d->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    d->setFixedHeight(60);
    d->setFocusPolicy(Qt::StrongFocus);
    QFont f = d->font();
    f.setPixelSize(26);
    f.setBold(true);
    d->setFont(f);
    QPalette p = d->palette();
    p.setColor(QPalette::ButtonText, QColor(200, 0, 0));
    d->setPalette(p);
    // Sets the accessible name before any count has arrived.
    sayacYaz(d, QString());
    return d;
}

QLabel* degerEtiketi(const char* ad, QWidget* ust)
{
    auto* l = new QLabel(ust);
    l->setObjectName(QString::fromLatin1(ad));
    l->setTextFormat(Qt::PlainText); // server text: never markup
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Typed letters become capitals, by the Turkish pairs (i -> İ, ı -> I).
void buyukHarfli(QLineEdit* kutu)
{
    // textEdited fires only on user edits, so the setText below does not raise it again.
    QObject::connect(kutu, &QLineEdit::textEdited, kutu, [kutu](const QString& metin) {
        const QString buyuk = QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(metin);
        if (buyuk != metin) {
            // If upper-casing changes the text's length, the cursor moves by the difference so it
            // stays after the typed letter.
            const int imlec = kutu->cursorPosition() + int(buyuk.size() - metin.size());
            kutu->setText(buyuk);
            kutu->setCursorPosition(imlec);
        }
    });
}

} // namespace

Tseccari::Tseccari(QWidget* sahip)
    : QDialog(sahip, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("seccari"));
    setWindowTitle(QStringLiteral("Cari Seçimi"));

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(6, 6, 6, 6);
    dikey->setSpacing(6);

    // Top bar: every customer, then the seven states.
    auto* ust = new QHBoxLayout;
    ust->setSpacing(4);
    sBitBtn2 = new QToolButton(this);
    sBitBtn2->setObjectName(QStringLiteral("sBitBtn2"));
    sBitBtn2->setToolTip(QStringLiteral("Tüm Carileri Listeler"));
    sBitBtn2->setAccessibleName(QStringLiteral("Tüm Carileri Listeler"));
    sBitBtn2->setIcon(durumSimgesi(0));
    sBitBtn2->setIconSize(QSize(48, 48));
    sBitBtn2->setFixedSize(64, 60);
    sBitBtn2->setFocusPolicy(Qt::StrongFocus);
    ust->addWidget(sBitBtn2);
    // Pointers to the members let the loop fill each one in turn. Index i takes kDurumlar[i] and
    // lists state i + 1.
    QToolButton** dugmeler[] = {&sepettus,          &alinditus,     &onaylanditus, &goruldutus,
                                &parcalihazirlandi, &hazirlanditus, &sevktus};
    for (int i = 0; i < 7; ++i) {
        *dugmeler[i] = durumDugmesi(kDurumlar[i], i + 1, this);
        ust->addWidget(*dugmeler[i]);
        connect(*dugmeler[i], &QToolButton::clicked, this, [this, i] { DurumaGoreListele(i + 1); });
    }
    ust->addStretch(1);
    dikey->addLayout(ust);
    connect(sBitBtn2, &QToolButton::clicked, this, &Tseccari::sBitBtn2Click);

    auto* arama = new QHBoxLayout;
    auto* aramaBasligi = new QLabel(QStringLiteral("Ara:"), this);
    NEdit1 = new QLineEdit(this);
    NEdit1->setObjectName(QStringLiteral("NEdit1"));
    NEdit1->setAccessibleName(QStringLiteral("Cari ara"));
    NEdit1->setToolTip(QStringLiteral("Cari kodu, adı ya da şehri yazıp Enter'a basın"));
    NEdit1->setFixedWidth(340);
    QFont aramaYazisi = NEdit1->font();
    aramaYazisi.setPixelSize(18);
    NEdit1->setFont(aramaYazisi);
    NEdit1->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255, 255, 225); }"));
    aramaBasligi->setBuddy(NEdit1);
    buyukHarfli(NEdit1);
    // Enter in the search box is handled in eventFilter.
    NEdit1->installEventFilter(this);
    arama->addWidget(aramaBasligi);
    arama->addWidget(NEdit1);
    arama->addStretch(1);
    dikey->addLayout(arama);

    // The customer grid and, right of a splitter, the focused customer's data.
    auto* bolucu = new QSplitter(Qt::Horizontal, this);
    bolucu->setObjectName(QStringLiteral("Splitter1"));
    bolucu->setChildrenCollapsible(false);
    cxGrid1DBTableView1 = new Izgara(bolucu);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setAccessibleName(QStringLiteral("Cariler"));
    cxGrid1DBTableView1->setSutunlar(cariSutunlari());
    cxGrid1DBTableView1->setSatirYuksekligi(28);
    // The filter sits on the grid's inner view, which is the widget that gets the key presses.
    cxGrid1DBTableView1->gorunum()->installEventFilter(this);
    bolucu->addWidget(cxGrid1DBTableView1);

    GroupBox1 = new QGroupBox(QStringLiteral("Cari Bilgileri"), bolucu);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setMinimumWidth(280);
    auto* panel = new QGridLayout(GroupBox1);
    panel->setColumnStretch(1, 1);
    panel->setVerticalSpacing(3);
    int satir = 0;
    // Puts a bold caption in column 0 and each value on its own row in column 1. The caption sits
    // on the first value's row and is its buddy, and satir moves on once per value.
    auto ekle = [&](const char* baslik, std::initializer_list<QLabel*> degerler) {
        auto* b = new QLabel(QString::fromUtf8(baslik), GroupBox1);
        b->setAlignment(Qt::AlignRight | Qt::AlignTop);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        panel->addWidget(b, satir, 0);
        b->setBuddy(*degerler.begin());
        for (QLabel* d : degerler)
            panel->addWidget(d, satir++, 1);
    };
    auto e = [this](const char* ad) { return degerEtiketi(ad, GroupBox1); };
    carikod = e("carikod");
    cariadi = e("cariadi");
    yetkili = e("yetkili");
    ozelkod = e("ozelkod");
    anagrup = e("anagrup");
    altgrup = e("altgrup");
    adres1 = e("adres1");
    adres2 = e("adres2");
    ilce = e("ilce");
    vergi = e("vergi");
    telefon1 = e("telefon1");
    telefon2 = e("telefon2");
    fax1 = e("fax1");
    fax2 = e("fax2");
    gsm = e("gsm");
    email = e("email");
    indirim = e("indirim");
    vade = e("vade");
    bakiye = e("bakiye");
    bakiye->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bakiye->setWordWrap(false); // an amount is never broken or cut
    ekle("CariKod:", {carikod});
    ekle("Cari Adı:", {cariadi});
    ekle("Yetkili:", {yetkili});
    ekle("Özel Kod:", {ozelkod});
    ekle("Ana Grup:", {anagrup});
    ekle("Alt Grup:", {altgrup});
    ekle("Adres:", {adres1, adres2, ilce});
    ekle("Vergi D.:", {vergi});
    ekle("Telefon:", {telefon1, telefon2});
    ekle("Fax:", {fax1, fax2});
    ekle("Gsm:", {gsm});
    ekle("E-mail:", {email});
    ekle("İndirim %:", {indirim});
    ekle("Vade (Gün):", {vade});
    ekle("Bakiye:", {bakiye});
    // The stretch row after the last value keeps the rows packed at the top.
    panel->setRowStretch(satir, 1);
    // Stays hidden until a row is focused, as cxGrid1DBTableView1FocusedRecordChanged decides.
    GroupBox1->hide();
    bolucu->addWidget(GroupBox1);
    // The grid takes what the window gains; the panel keeps its width unless the user drags.
    bolucu->setStretchFactor(0, 1);
    bolucu->setStretchFactor(1, 0);
    bolucu->setSizes({900, 320});
    dikey->addWidget(bolucu, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto eylem = [this](const char* ad, const char* baslik) {
        QAction* a = PopupMenu1->addAction(QString::fromUtf8(baslik));
        a->setObjectName(QString::fromLatin1(ad));
        return a;
    };
    C1 = eylem("C1", "Cari Özeti Göster");
    PopupMenu1->addSeparator();
    B1 = eylem("B1", "Bakiyelerini Göster");
    PopupMenu1->addSeparator();
    CariAlSatTablosuSatcl1 = eylem("CariAlSatTablosuSatcl1", "Cari Alış Satış Tablosu (Satıcılı)");
    CariTopluAlacakVadeleri1 = eylem("CariTopluAlacakVadeleri1", "Cari Toplu Alacak Vadeleri");
    cxGrid1DBTableView1->setBaglamMenusu(PopupMenu1);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &Tseccari::menuyuHazirla);
    connect(C1, &QAction::triggered, this, &Tseccari::C1Click);
    connect(B1, &QAction::triggered, this, &Tseccari::B1Click);
    connect(CariAlSatTablosuSatcl1, &QAction::triggered, this, &Tseccari::CariAlSatTablosuSatcl1Click);
    connect(CariTopluAlacakVadeleri1, &QAction::triggered, this, &Tseccari::CariTopluAlacakVadeleri1Click);

    auto* alt = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Seç"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {Button1, Button2}) {
        // With auto-default off, Enter never presses Seç or Vazgeç; eventFilter decides what Enter
        // does.
        b->setAutoDefault(false);
        b->setMinimumSize(100, 36);
    }
    alt->addWidget(Button1);
    alt->addStretch(1);
    alt->addWidget(Button2);
    dikey->addLayout(alt);

    connect(cxGrid1DBTableView1, &Izgara::odakDegisti, this, &Tseccari::cxGrid1DBTableView1FocusedRecordChanged);
    connect(cxGrid1DBTableView1, &Izgara::satirCiftTiklandi, this, [this] { cxGrid1DBTableView1DblClick(); });
    connect(Button1, &QPushButton::clicked, this, &Tseccari::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tseccari::Button2Click);

    resize(1250, 552);
    NEdit1->setFocus();
}

Tseccari::~Tseccari() = default;

const SonucTablosu& Tseccari::CARILER() const
{
    return cxGrid1DBTableView1->tablo();
}

QString Tseccari::IHarfiniDuzelt(const QString& metin)
{
    // Only U+0131 is replaced; every other character is left as it is.
    QString r = metin;
    r.replace(QChar(0x0131), QLatin1Char('i'));
    return r;
}

QString Tseccari::raporYolu(int raporno, int carino)
{
    // The file name uses the sum of the two numbers: report 6 for dealer 120 is saved as
    // rapor126.pdf in the documents folder.
    return BelgelerKlasoru() + QStringLiteral("/rapor") + QString::number(raporno + carino) + QStringLiteral(".pdf");
}

void Tseccari::showEvent(QShowEvent* olay)
{
    QDialog::showEvent(olay);
    // FormShow runs on the first show only, so hiding and showing again keeps the user's size.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void Tseccari::FormShow()
{
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect alan = ekran->availableGeometry();
    // Fills the screen's free area minus 50 pixels on each side: a 1920 by 1040 area gives 1820 by
    // 940.
    setGeometry(alan.left() + 50, alan.top() + 50, alan.width() - 100, alan.height() - 100);
    // The empty grid shows its captions whole.
    cxGrid1DBTableView1->enIyiSigdir();
    NEdit1->setFocus();
}

bool Tseccari::eventFilter(QObject* nesne, QEvent* olay)
{
    if (enterMi(olay)) {
        if (nesne == NEdit1) {
            // Enter again on a search that left one dealer chooses that dealer.
            if (m_sonAranan == NEdit1->text() && CARILER().satirSayisi() == 1)
                SecimiOnayla();
            else
                CarileriAra();
            return true;
        }
        if (nesne == cxGrid1DBTableView1->gorunum()) {
            SecimiOnayla();
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

void Tseccari::keyPressEvent(QKeyEvent* olay)
{
    // Escape leaves the choice open: at sign-in leaving would end the program; "Vazgeç" does.
    if (olay->key() == Qt::Key_Escape) {
        // Accepting the event stops QDialog from rejecting on Escape.
        olay->accept();
        return;
    }
    QDialog::keyPressEvent(olay);
}

bool Tseccari::cagir(const std::function<void(TServerMethods1Client&)>& is)
{
    // Returns true only when the work ran without an exception. Any shown error makes it false.
    if (!bag || !bilgim)
        return false;
    QString hata;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        bag->Open(); // one attempt, no retries
        // The inner try closes the connection when the work throws, then passes the error on to be
        // shown.
        try {
            TServerMethods1Client p(*bag);
            is(p);
        } catch (...) {
            bag->Close();
            throw;
        }
        bag->Close();
    } catch (const UzakHata& h) {
        // A connection failure gets the fixed message; other remote errors show the server's text.
        hata = h.sinif() == tel::kBaglantiHatasi ? QString::fromUtf8(kBaglantiKurulamiyor) : h.mesaj();
    } catch (const std::exception& h) {
        hata = QString::fromUtf8(h.what());
    }
    QApplication::restoreOverrideCursor();
    if (hata.isEmpty())
        return true;
    MesajGoster(hata, MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
    return false;
}

bool Tseccari::SepetSayisiYaz()
{
    int sayi = 0;
    // Returning false on failure lets the caller skip the next call, so one error message is
    // shown.
    if (!cagir([&](TServerMethods1Client& p) { sayi = p.SepetSayisi(kopyasi(*bilgim)); }))
        return false;
    // A count below 1 leaves the basket button blank instead of showing 0.
    sayacYaz(sepettus, sayi < 1 ? QString() : QString::number(sayi));
    return true;
}

bool Tseccari::TusSonuclari()
{
    TTusSonuclari sonuc;
    bool geldi = false;
    if (!cagir([&](TServerMethods1Client& p) {
            // The result is copied while the client is alive. A null result leaves the counts as
            // they are and still counts as success.
            if (const TTusSonuclari* t = p.TusSonuclariVer(kopyasi(*bilgim))) {
                sonuc.Kopyala(*t);
                geldi = true;
            }
        }))
        return false;
    if (!geldi)
        return true;
    sayacYaz(alinditus, QString::number(sonuc.Alindi()));
    sayacYaz(onaylanditus, QString::number(sonuc.Onaylandi()));
    sayacYaz(goruldutus, QString::number(sonuc.Goruldu()));
    sayacYaz(parcalihazirlandi, QString::number(sonuc.ParcaliHazirlandi()));
    sayacYaz(hazirlanditus, QString::number(sonuc.Hazirlandi()));
    sayacYaz(sevktus, QString::number(sonuc.SevkEdildi()));
    return true;
}

bool Tseccari::listele(const std::function<SonucTablosu(TServerMethods1Client&)>& getir)
{
    SonucTablosu t;
    if (!cagir([&](TServerMethods1Client& p) { t = getir(p); }))
        return false;
    // Numbers are formatted before loading, so the grid shows them already formatted.
    SayiFormatla(t);
    // Loading focuses the first row, which fills the side panel.
    cxGrid1DBTableView1->yukle(std::move(t));
    cxGrid1DBTableView1->enIyiSigdir();
    return true;
}

void Tseccari::aramaKutusunuOdakla()
{
    NEdit1->selectAll();
    NEdit1->setFocus();
}

void Tseccari::CarileriAra()
{
    const QString aranan = IHarfiniDuzelt(NEdit1->text()).trimmed();
    if (listele([&](TServerMethods1Client& p) { return p.CariAra(kopyasi(*bilgim), aranan); }))
        m_sonAranan = NEdit1->text();
    else
        m_sonAranan.reset();
    aramaKutusunuOdakla();
}

void Tseccari::sBitBtn2Click()
{
    // An empty search lists every customer.
    NEdit1->clear();
    CarileriAra();
}

void Tseccari::DurumaGoreListele(int n)
{
    m_sonAranan.reset();
    // n runs from 1 to 7, the state buttons' order. The list replaces any search result.
    listele([&](TServerMethods1Client& p) { return p.CariSepetVer(kopyasi(*bilgim), n); });
    // Only the basket list sends focus back to the search box.
    if (n == 1)
        aramaKutusunuOdakla();
}

void Tseccari::cxGrid1DBTableView1FocusedRecordChanged(int satir)
{
    // A negative row means nothing is focused, as after an empty result.
    if (satir < 0) {
        GroupBox1->hide();
        return;
    }
    const SonucTablosu& t = CARILER();
    auto m = [&](QStringView alan) { return t.metin(satir, alan); };
    carikod->setText(m(u"CARIKOD"));
    cariadi->setText(m(u"CARIADI"));
    yetkili->setText(m(u"YETKILI"));
    ozelkod->setText(m(u"OZELKOD"));
    anagrup->setText(m(u"ANAGRUP"));
    altgrup->setText(m(u"ALTGRUP"));
    adres1->setText(m(u"ADRES1"));
    adres2->setText(m(u"ADRES2"));
    ilce->setText(m(u"ILCE") + QLatin1Char('/') + m(u"IL"));
    vergi->setText(m(u"VERGIDAIRESI") + QLatin1Char('/') + m(u"VERGINO"));
    telefon1->setText(m(u"TEL1"));
    telefon2->setText(m(u"TEL2"));
    fax1->setText(m(u"FAX1"));
    fax2->setText(m(u"FAX2"));
    gsm->setText(m(u"GSM"));
    email->setText(m(u"EMAIL"));
    indirim->setText(m(u"INDIRIM"));
    vade->setText(m(u"VADE"));
    // The balance is formatted as money and followed by the row's DURUM text.
    bakiye->setText(SayiBicimle(t.ondalik(satir, u"TLBAKIYE"), QString::fromLatin1(kParaBicimi)) + QLatin1Char(' ') +
                    m(u"DURUM"));
    GroupBox1->show();
}

// -1 means no focused row. Otherwise CARINO is returned as it is, which may be 0 or less; the menu
// tells these cases apart.
int Tseccari::odakCarino() const
{
    const int satir = cxGrid1DBTableView1->odakSatiri();
    return satir < 0 ? -1 : int(CARILER().tamsayi(satir, u"CARINO"));
}

QString Tseccari::odakMetni(QStringView alan) const
{
    const int satir = cxGrid1DBTableView1->odakSatiri();
    return satir < 0 ? QString() : CARILER().metin(satir, alan);
}

void Tseccari::SecimiOnayla()
{
    const int satir = cxGrid1DBTableView1->odakSatiri();
    if (satir < 0)
        return;
    const SonucTablosu& t = CARILER();
    const int carino = int(t.tamsayi(satir, u"CARINO"));
    // Rows whose CARINO is 0 or less cannot be chosen; the dialog stays open.
    if (carino <= 0)
        return;
    bilgim->setCARINO(carino);
    bilgim->setcarikod(t.metin(satir, u"CARIKOD"));
    bilgim->setCariAdi(t.metin(satir, u"CARIADI"));
    accept();
}

void Tseccari::Button2Click()
{
    // Set before ending the program, so cariSec reports SurecBitti rather than a closed dialog.
    m_surecBitirildi = true;
    ProgramiSonlandir(0);
    done(QDialog::Rejected); // reached only when a test's exit hook returned
}

// Runs each time the menu is about to open, so the items follow the row focused at that moment.
// Balances also allow CARINO 0, but need the account service.
void Tseccari::menuyuHazirla()
{
    const int carino = odakCarino();
    C1->setEnabled(carino > 0);
    CariAlSatTablosuSatcl1->setEnabled(carino > 0);
    B1->setEnabled(carino >= 0 && hesap != nullptr);
}

void Tseccari::B1Click()
{
    const int carino = odakCarino();
    if (carino < 0 || !hesap || !bag)
        return;
    // The console's own record stays as it is; the window works on a copy for that dealer.
    TSonucBilgisi kopya;
    kopya.Kopyala(*bilgim);
    kopya.setCARINO(carino);
    hesap->cariBakiyeleriniGoster(*bag, kopya);
}

bool Tseccari::tarihSor(bool ikiTarih, QDateTime& tarih1, QDateTime& tarih2)
{
    Ttarihsec d(this);
    d.ikinciTarihGoster(ikiTarih);
    if (DiyalogCalistir(d) != QDialog::Accepted)
        return false;
    tarih1 = d.DateTimePicker1->dateTime();
    // With one date asked, both dates are the same.
    tarih2 = ikiTarih ? d.DateTimePicker2->dateTime() : tarih1;
    return true;
}

void Tseccari::C1Click()
{
    const int carino = odakCarino();
    if (carino <= 0)
        return;
    const QString satici = odakMetni(u"SATICISI");
    QDateTime t1, t2;
    // Report 6 for the focused dealer, with the chosen date as both ends of the range.
    if (tarihSor(false, t1, t2))
        RaporIndir(6, carino, t1, t1, satici);
}

void Tseccari::CariAlSatTablosuSatcl1Click()
{
    // The table is that of the account the console was opened for, by the focused row's
    // salesperson; the row only has to be a real customer.
    if (odakCarino() <= 0)
        return;
    const QString satici = odakMetni(u"SATICISI");
    QDateTime t1, t2;
    if (tarihSor(true, t1, t2))
        RaporIndir(7, bilgim->CARINO(), t1, t2, satici);
}

void Tseccari::CariTopluAlacakVadeleri1Click()
{
    // A salesperson (kind 1) sees their own customers; kind 2 everybody's.
    const QString satici = bilgim->MusteriTipi() == 1 ? bilgim->ADI() : QStringLiteral(".");
    QDateTime t1, t2;
    if (tarihSor(false, t1, t2))
        RaporIndir(6, 0, t1, t1, satici);
}

bool RaporKaydet(const QByteArray& akis, qint64 boy, const QString& yol)
{
    // An announced size of 0 saves nothing.
    if (boy == 0)
        return false;
    QBuffer kaynak;
    kaynak.setData(akis);
    kaynak.open(QIODevice::ReadOnly);
    QByteArray tampon;
    char parca[1024];
    // Copies in 1024-byte chunks and stops at the first short read. 2500 bytes read as 1024, 1024
    // and 452. Exactly 2048 bytes take a third read that returns 0.
    for (;;) {
        const qint64 n = kaynak.read(parca, qint64(sizeof parca));
        if (n > 0)
            tampon.append(parca, n);
        if (n < qint64(sizeof parca))
            break;
    }
    // A stream that is not the announced size is not saved.
    if (tampon.size() != boy)
        return false;
    // QSaveFile writes to a temporary file and commit renames it, so a failed write never leaves a
    // partial report at yol.
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        return false;
    if (dosya.write(tampon) != tampon.size()) {
        dosya.cancelWriting();
        return false;
    }
    return dosya.commit();
}

void Tseccari::RaporIndir(int raporno, int carino, const QDateTime& tarih1, const QDateTime& tarih2,
                          const QString& saticiadi)
{
    if (!bag || !bilgim)
        return;
    const QString yol = raporYolu(raporno, carino);
    // An older copy goes first, so a failed download never opens a stale report.
    if (QFile::exists(yol))
        QFile::remove(yol);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        bag->Open(); // one attempt, no retries
    } catch (const UzakHata&) {
        QApplication::restoreOverrideCursor();
        BaglantiHatasiGoster();
        return;
    }
    bool yazildi = false;
    try {
        TServerMethods1Client p(*bag);
        qint64 boy = 0;
        const QByteArray akis = p.RaporGetir(raporno, raporno, bilgim->Sirano(), carino, saticiadi, OleTarihi(tarih1),
                                             OleTarihi(tarih2), boy);
        yazildi = RaporKaydet(akis, boy, yol);
    } catch (const std::exception&) {
        // A report that does not come leaves no file and says nothing.
    }
    // The connection is closed whether or not the report came.
    bag->Close();
    QApplication::restoreOverrideCursor();
    // Only a report saved whole and at the announced size is opened.
    if (yazildi)
        DosyaAc(yol);
}

} // namespace zelvar
