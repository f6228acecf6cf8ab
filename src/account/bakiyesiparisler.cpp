/*
 * Implements the balances window. It is a grid of open order lines whose context menu deletes a
 * balance, changes it or changes its price, with a busy strip and a bottom panel for the focused
 * line's order facts, notes and totals. It is either embedded in a tab through gom or run modally
 * through BakiyeleriGoster; in both cases the caller sets `bagim` and `bilgi`, then calls uyarla
 * and BakiyeAlalim. Loading goes through SekmeYukle, and the menu actions and export stay disabled
 * until its completion recomputes totals and widths. A focus change fetches that row's order
 * footer on a cloned connection in the background, one fetch at a time, caching each result by
 * order number until the next load.
 */
#include "bakiyesiparisler.h"

#include "bakiyedegistir.h"
#include "fiyatdegistir.h"
#include "hesaportak.h"
#include "hesapsutunlari.h"

#include "remote/baglanti.h"
#include "remote/para.h"
#include "remote/proxim.h"
#include "remote/sayibicimi.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/diyalog.h"
#include "widgets/excel.h"
#include "widgets/ikonlar.h"
#include "widgets/izgara.h"
#include "widgets/mesaj.h"
#include "widgets/mesgul.h"
#include "widgets/sekmeyukle.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zelvar
{

using hesap::hataBildir;
using hesap::Kapatici;

namespace
{

// Screens up to 1152 pixels wide get enIyiSigdir; wider ones get weight-based sizing followed by
// fitting the figures.
constexpr int kDarEkran = 1152;
// At least two integer digits: a grand total of 7.5 reads 07,50.
constexpr const char* kGenelToplamBicimi = "#,###,##00.00";

// Wraps and keeps at least 120 pixels, so long cargo or dealer names stay readable in the compact
// panel.
QLabel* degerEtiketi(const char* ad, QWidget* ust)
{
    auto* l = new QLabel(ust);
    l->setObjectName(QString::fromLatin1(ad));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setMinimumWidth(120);
    return l;
}

QLabel* tutarEtiketi(const char* ad, QWidget* ust, bool kalin)
{
    auto* l = new QLabel(ust);
    l->setObjectName(QString::fromLatin1(ad));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    if (kalin) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QPlainTextEdit* not_(const char* ad, const QString& erisim, QWidget* ust)
{
    auto* m = new QPlainTextEdit(ust);
    m->setObjectName(QString::fromLatin1(ad));
    m->setAccessibleName(erisim);
    m->setReadOnly(true);
    m->setMinimumWidth(120);
    return m;
}

} // namespace

Tbakiyesiparisler::Tbakiyesiparisler(QWidget* ust) : QDialog(ust)
{
    setObjectName(QStringLiteral("bakiyesiparisler"));
    setWindowTitle(QStringLiteral("Bakiye Siparişler"));
    // Adds a maximize button to the usual title and close buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->setSpacing(0);

    cxGrid2 = new Izgara(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setAccessibleName(QStringLiteral("Bakiye Siparişler"));
    cxGrid2->setSutunlar(bakiyeSutunlari());
    cxGrid2->setMetinSatirlari(2); // part names take two lines, whatever the font
    // The DURUM column is drawn with the status icons and their names.
    cxGrid2->setIkonlar(u"DURUM", hesap::durumIkonlari());
    cxGrid2->setIkonAdlari(u"DURUM", stokDurumAdlari());
    yerlesim->addWidget(cxGrid2, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    B1 = PopupMenu1->addAction(QStringLiteral("Bakiyeyi Sil"), this, &Tbakiyesiparisler::B1Click);
    B1->setObjectName(QStringLiteral("B1"));
    PopupMenu1->addSeparator();
    B2 = PopupMenu1->addAction(QStringLiteral("Bakiye Değiştir"), this, &Tbakiyesiparisler::B2Click);
    B2->setObjectName(QStringLiteral("B2"));
    PopupMenu1->addSeparator();
    F1 = PopupMenu1->addAction(QStringLiteral("Fiyat Değiştir"), this, &Tbakiyesiparisler::F1Click);
    F1->setObjectName(QStringLiteral("F1"));
    // Hidden unless uyarla sees customer type 2; F1Click checks the visibility again.
    F1->setVisible(false);
    cxGrid2->setBaglamMenusu(PopupMenu1);

    connect(cxGrid2, &Izgara::odakDegisti, this, &Tbakiyesiparisler::cxGridDBTableView1FocusedRecordChanged);
    connect(cxGrid2, &Izgara::boyutDegisti, this, &Tbakiyesiparisler::cxGrid2Resize);

    serit = new QWidget(this);
    auto* seritDuzen = new QHBoxLayout(serit);
    seritDuzen->setContentsMargins(0, 0, 4, 0);
    seritDuzen->addWidget(hesap::durumAciklamasi(serit), 1);
    // Handed to the loader as its indicator in BakiyeAlalim.
    gifbakiye = new MesgulGostergesi(serit);
    gifbakiye->setObjectName(QStringLiteral("gifbakiye"));
    gifbakiye->setAccessibleName(QStringLiteral("Yükleniyor"));
    gifbakiye->setFixedSize(24, 24);
    gifbakiye->hide();
    seritDuzen->addWidget(gifbakiye);
    yerlesim->addWidget(serit);

    // Built before any data arrives, so the labels first show the empty table's totals and the
    // default footer.
    altPaneliKur();
    BakiyeToplamHesapla();
}

Tbakiyesiparisler::~Tbakiyesiparisler() = default;

// Appends the bottom panel to the vertical layout made in the constructor, so it has to run after
// that layout exists; the static_cast relies on layout() being that QVBoxLayout.
void Tbakiyesiparisler::altPaneliKur()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* alt = new QHBoxLayout(panel);
    alt->setContentsMargins(4, 2, 4, 4);

    auto* bilgiGrubu = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), panel);
    bilgiGrubu->setObjectName(QStringLiteral("GroupBox1"));
    auto* bg = new QGridLayout(bilgiGrubu);
    // Compact, so that the lines keep the room on a small screen.
    bg->setContentsMargins(6, 2, 6, 2);
    bg->setVerticalSpacing(0);
    _sipdurun = degerEtiketi("_sipdurun", bilgiGrubu);
    _teslimcinsi = degerEtiketi("_teslimcinsi", bilgiGrubu);
    _kargocinsi = degerEtiketi("_kargocinsi", bilgiGrubu);
    _kargo = degerEtiketi("_kargo", bilgiGrubu);
    _veren = degerEtiketi("_veren", bilgiGrubu);
    const std::pair<const char*, QLabel*> bilgiler[] = {{"Sipariş Durumu:", _sipdurun},
                                                        {"Teslim Cinsi:", _teslimcinsi},
                                                        {"Kargo Cinsi:", _kargocinsi},
                                                        {"Kargo:", _kargo},
                                                        {"Veren:", _veren}};
    int sira = 0;
    for (const auto& [baslik, deger] : bilgiler) {
        auto* l = new QLabel(QString::fromUtf8(baslik), bilgiGrubu);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        l->setBuddy(deger);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        bg->addWidget(l, sira, 0);
        bg->addWidget(deger, sira, 1);
        ++sira;
    }
    bg->setColumnStretch(1, 1);

    auto* sizinGrubu = new QGroupBox(QStringLiteral("Mesajınız:"), panel);
    sizinGrubu->setObjectName(QStringLiteral("GroupBox2"));
    auto* sd = new QVBoxLayout(sizinGrubu);
    sd->setContentsMargins(4, 2, 4, 4);
    _sizin = not_("_sizin", QStringLiteral("Mesajınız"), sizinGrubu);
    sd->addWidget(_sizin);
    auto* bizimGrubu = new QGroupBox(QStringLiteral("Siparişi Alanın Notu:"), panel);
    bizimGrubu->setObjectName(QStringLiteral("GroupBox3"));
    auto* bd = new QVBoxLayout(bizimGrubu);
    bd->setContentsMargins(4, 2, 4, 4);
    _bizim = not_("_bizim", QStringLiteral("Siparişi Alanın Notu"), bizimGrubu);
    bd->addWidget(_bizim);

    auto* tutarGrubu = new QGroupBox(QStringLiteral("Tutar"), panel);
    tutarGrubu->setObjectName(QStringLiteral("GroupBox4"));
    auto* tg = new QGridLayout(tutarGrubu);
    tg->setContentsMargins(6, 2, 6, 2);
    tg->setVerticalSpacing(0);
    aratoplaml = tutarEtiketi("aratoplaml", tutarGrubu, false);
    indiriml = tutarEtiketi("indiriml", tutarGrubu, false);
    nettutarl = tutarEtiketi("nettutarl", tutarGrubu, false);
    vergil = tutarEtiketi("vergil", tutarGrubu, false);
    geneltoplaml = tutarEtiketi("geneltoplaml", tutarGrubu, true);
    const std::pair<const char*, QLabel*> tutarlar[] = {{"Toplam:", aratoplaml},
                                                        {"İndirim Toplam:", indiriml},
                                                        {"Ara Toplam:", nettutarl},
                                                        {"Vergi:", vergil},
                                                        {"Genel Toplam:", geneltoplaml}};
    sira = 0;
    for (const auto& [baslik, deger] : tutarlar) {
        auto* l = new QLabel(QString::fromUtf8(baslik), tutarGrubu);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(deger);
        if (deger == geneltoplaml) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        tg->addWidget(l, sira, 0);
        tg->addWidget(deger, sira, 1);
        ++sira;
    }

    auto* dugmeler = new QVBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Kapat"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Excel Kaydet"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {Button1, Button2}) {
        // Enter belongs to the grid, also when the window is embedded in a tab.
        b->setAutoDefault(false);
        b->setMinimumSize(120, 36);
    }
    connect(Button1, &QPushButton::clicked, this, &Tbakiyesiparisler::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tbakiyesiparisler::Button2Click);
    dugmeler->addWidget(Button1);
    dugmeler->addWidget(Button2);
    dugmeler->addStretch(1);

    alt->addWidget(bilgiGrubu, 3);
    alt->addWidget(sizinGrubu, 2);
    alt->addWidget(bizimGrubu, 2);
    alt->addWidget(tutarGrubu, 0);
    alt->addLayout(dugmeler);
    // A ceiling of 140 pixels keeps the room for the grid.
    panel->setMaximumHeight(140);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
}

// Customer type 2 also gets the ILKFIYAT column and the price-change action. Types 1 and 2 count
// as staff: from the tab they get ELDEKI, ALINANSIPARIS and VERILENSIPARIS, from the menu only
// ELDEKI. The console switches all three for any type and returns before the DURUM rule, so type 3
// keeps DURUM there. From the tab or the menu, type 3 has DURUM switched off.
void Tbakiyesiparisler::uyarla(BakiyeAcan acan, int musteriTipi)
{
    if (musteriTipi == 2) {
        cxGrid2->sutunAyarla(u"ILKFIYAT", true, true);
        F1->setVisible(true);
    }
    const bool personel = musteriTipi == 1 || musteriTipi == 2;
    switch (acan) {
    case BakiyeAcan::Sekme:
        if (personel)
            for (const char16_t* alan : {u"ELDEKI", u"ALINANSIPARIS", u"VERILENSIPARIS"})
                cxGrid2->sutunAyarla(alan, true, true);
        break;
    case BakiyeAcan::Menu:
        if (personel)
            cxGrid2->sutunAyarla(u"ELDEKI", true, true);
        break;
    case BakiyeAcan::Konsol:
        for (const char16_t* alan : {u"ELDEKI", u"ALINANSIPARIS", u"VERILENSIPARIS"})
            cxGrid2->sutunAyarla(alan, true, true);
        return;
    }
    if (musteriTipi == 3)
        cxGrid2->sutunAyarla(u"DURUM", false, false);
}

void Tbakiyesiparisler::gom(QWidget* sayfa)
{
    // Once embedded, reject and Button1Click do nothing, so Escape and Kapat cannot hide the tab's
    // content.
    m_gomulu = true;
    // Qt::Widget drops the window flags, so the dialog becomes a plain child of the page.
    setParent(sayfa, Qt::Widget);
    Button1->hide();
    // The main window's own legend is right below the tab.
    serit->findChild<QWidget*>(QStringLiteral("durumAciklamasi"))->hide();
    // Placed in the page's layout if it has one, otherwise set to the page's current rectangle.
    if (QLayout* l = sayfa->layout())
        l->addWidget(this);
    else
        setGeometry(sayfa->rect());
    show();
}

void Tbakiyesiparisler::reject()
{
    // Embedded in a tab, Escape must not hide the page's content.
    if (!m_gomulu)
        QDialog::reject();
}

// Takes the available area of the parent's screen, or of its own, and insets it 50 pixels from the
// top-left, 100 narrower and 150 shorter, with a floor of 400 by 300. For example, an area of 1920
// by 1040 at 0,0 gives 50,50 and 1820 by 890. Without a screen the fallback 1350 by 652 gives 1250
// by 502.
void Tbakiyesiparisler::Goster()
{
    QScreen* ekran = parentWidget() ? parentWidget()->screen() : screen();
    const QRect alan = ekran ? ekran->availableGeometry() : QRect(0, 0, 1350, 652);
    setGeometry(alan.x() + 50, alan.y() + 50, qMax(400, alan.width() - 100), qMax(300, alan.height() - 150));
}

// ---------------------------------------------------------------------------------------
// Loading and totals

void Tbakiyesiparisler::BakiyeAlalim()
{
    // Without a connection or dealer info nothing is loaded and the actions keep their state.
    if (!bagim || !bilgi)
        return;
    m_yukleniyor = true;
    // The cached footers are dropped because the reload may bring other orders or changed ones.
    m_dipler.clear();
    eylemleriAyarla();
    SekmeYukleme y;
    y.pencere = this;
    y.izgara = cxGrid2;
    y.gosterge = gifbakiye;
    // The dealer number is read now and captured by value into the call.
    const int carino = bilgi->CARINO();
    y.cagri = [carino](TServerMethods1Client& p) { return p.BakiyelerVer2(carino); };
    // On completion, in this order: loading ends, the actions come back, totals and widths are
    // recomputed from the new rows, and yuklendi carries the error flag.
    y.sonra = [this](bool hata) {
        m_yukleniyor = false;
        eylemleriAyarla();
        BakiyeToplamHesapla();
        SutunGenislikleriniAyarla();
        emit yuklendi(hata);
    };
    SekmeYukle(*bagim, std::move(y));
}

// While a load runs the rows are about to be replaced: no change is made on them.
void Tbakiyesiparisler::eylemleriAyarla()
{
    // All three actions are switched, including a hidden F1.
    for (QAction* a : {B1, B2, F1})
        a->setEnabled(!m_yukleniyor);
    Button2->setEnabled(!m_yukleniyor);
}

void Tbakiyesiparisler::BakiyeToplamHesapla()
{
    // Every line in table order, rounded after every row; the tax is 20 % of the net amount.
    const SonucTablosu& tablo = cxGrid2->tablo();
    // A column index below 0 means the column was not found, and it counts as 0 for every row.
    const int tutar = tablo.sutunBul(u"TUTAR");
    const int indirim = tablo.sutunBul(u"INDIRIMTUTAR");
    YuruyenToplam y;
    for (int r = 0; r < tablo.satirSayisi(); ++r)
        y.ekle(tutar < 0 ? 0.0 : tablo.ondalik(r, tutar), indirim < 0 ? 0.0 : tablo.ondalik(r, indirim));
    const Toplamlar t = y.yuzdeYirmiVergiyle();
    aratoplaml->setText(hesap::para(t.tutar));
    indiriml->setText(hesap::para(t.indirim));
    nettutarl->setText(hesap::para(t.net));
    vergil->setText(hesap::para(t.vergi));
    // The grand total uses its own pattern under the default locale; the other figures go through
    // para.
    geneltoplaml->setText(SayiBicimle(t.genel, QString::fromLatin1(kGenelToplamBicimi), QLocale()));
    SiparisBilgileriYaz();
}

void Tbakiyesiparisler::SiparisBilgileriYaz()
{
    // Writes from the `asagi` member, which a load does not reset, so the labels keep the last
    // order until another footer arrives.
    _sipdurun->setText(asagi.Durumu());
    _teslimcinsi->setText(asagi.TeslimCinsi());
    _kargocinsi->setText(asagi.KargoCinsi());
    _kargo->setText(asagi.Kargo());
    _veren->setText(asagi.Veren());
    _sizin->setPlainText(asagi.SizinMesaj());
    _bizim->setPlainText(asagi.BizimMesaj());
}

// ---------------------------------------------------------------------------------------
// Footer of the focused line's order

void Tbakiyesiparisler::cxGridDBTableView1FocusedRecordChanged(int satir)
{
    // No focused row: the footer keeps the last order's data.
    if (satir < 0)
        return;
    // The focused row's IDNO names the order whose footer is wanted.
    SiparisDipGetir(static_cast<int>(cxGrid2->tablo().tamsayi(satir, u"IDNO")));
}

void Tbakiyesiparisler::SiparisDipGetir(int idno)
{
    // The wanted order is recorded first, so a fetch still running can tell on arrival whether its
    // order is still wanted.
    m_istenenDip = idno;
    // A cached footer is shown at once, without a server call.
    if (const auto it = m_dipler.constFind(idno); it != m_dipler.constEnd()) {
        asagi.Kopyala(*it);
        SiparisBilgileriYaz();
        emit dipYazildi(idno);
        return;
    }
    // One fetch at a time; moving through the list quickly fetches only where it stops.
    if (!m_dipSuruyor && bagim)
        dipIste(idno);
}

// The state is shared, so both the background work and the completion keep it alive. The
// background call runs on a cloned connection, which is released there once the call is done. If
// the server returns no footer, the default record is kept.
void Tbakiyesiparisler::dipIste(int idno)
{
    struct Durum {
        std::unique_ptr<Baglanti> klon;
        TSiparisDipAyrinti dip;
        bool hata = false;
    };
    auto d = std::make_shared<Durum>();
    d->klon = bagim->Clone();
    m_dipSuruyor = true;
    StartAsync([d, idno] {
        d->hata = arkaPlandaCagir(*d->klon, [&](TServerMethods1Client& p) {
            if (const TSiparisDipAyrinti* dip = p.SiparisAytintisiDip(0, idno))
                d->dip.Kopyala(*dip);
        });
        d->klon.reset();
    })->Await([this, d, idno] { dipGeldi(idno, d->hata, d->dip); }, this);
}

void Tbakiyesiparisler::dipGeldi(int idno, bool hata, const TSiparisDipAyrinti& dip)
{
    // Only successful fetches are cached, so a failed order is fetched again the next time it is
    // wanted.
    m_dipSuruyor = false;
    if (!hata)
        m_dipler.insert(idno, dip);
    // Another order was wanted meanwhile. For example, the focus moves from 5 to 7 to 9 while 5 is
    // being fetched: 7 is never fetched, and when 5 arrives it is cached and 9 is fetched next.
    if (m_istenenDip != idno) {
        SiparisDipGetir(m_istenenDip);
        return;
    }
    // A failed fetch leaves the last order's data; the list's own load reports the connection.
    if (hata)
        return;
    asagi.Kopyala(dip);
    SiparisBilgileriYaz();
    emit dipYazildi(idno);
}

// ---------------------------------------------------------------------------------------
// Changes

bool Tbakiyesiparisler::BakiyeSil(int stokno, int sirano, int siparisSirano, double miktar, double kalan,
                                  const QString& barkod)
{
    // Nothing is sent when the connection check fails. A server error is reported and returns
    // false; on success the list reloads, which also empties the footer cache.
    if (!bagim || !bilgi || !BaglantiKontrol(*bagim, 1))
        return false;
    try {
        // The guard lives only inside the try block, so it ends before the reload starts.
        Kapatici kapat(*bagim);
        TServerMethods1Client p(*bagim);
        p.BakiyeDuzenle(kopyasi(*bilgi), stokno, sirano, siparisSirano, miktar, kalan, barkod);
    } catch (const std::exception& e) {
        hataBildir(e);
        return false;
    }
    // The reload follows the change, so the grid shows the server's new state.
    BakiyeAlalim();
    return true;
}

bool Tbakiyesiparisler::BakiyeGuncelle(int stokno, int sirano, int siparisSirano, double adet, double bakiye,
                                       const QString& barkod)
{
    // Same path as BakiyeSil, with the server's change call instead of its delete call.
    if (!bagim || !bilgi || !BaglantiKontrol(*bagim, 1))
        return false;
    try {
        Kapatici kapat(*bagim);
        TServerMethods1Client p(*bagim);
        p.BakiyeDegistir(kopyasi(*bilgi), stokno, sirano, siparisSirano, adet, bakiye, barkod);
    } catch (const std::exception& e) {
        hataBildir(e);
        return false;
    }
    BakiyeAlalim();
    return true;
}

bool Tbakiyesiparisler::FiyatGuncelle(int stokno, int sirano, int siparisSirano, double adet, double bakiye,
                                      const QString& barkod, double fiyat, double ind)
{
    // Same path again, carrying the new price and discount.
    if (!bagim || !bilgi || !BaglantiKontrol(*bagim, 1))
        return false;
    try {
        Kapatici kapat(*bagim);
        TServerMethods1Client p(*bagim);
        p.BakiyeFiyatDegistir(kopyasi(*bilgi), stokno, sirano, siparisSirano, adet, bakiye, barkod, fiyat, ind);
    } catch (const std::exception& e) {
        hataBildir(e);
        return false;
    }
    BakiyeAlalim();
    return true;
}

void Tbakiyesiparisler::B1Click()
{
    // Does nothing without a focused row or while a load is replacing the rows.
    const int satir = cxGrid2->odakSatiri();
    if (satir < 0 || m_yukleniyor)
        return;
    const SonucTablosu& t = cxGrid2->tablo();
    // The row's values are read before the question, from the table as it stands now.
    const int stokno = static_cast<int>(t.tamsayi(satir, u"STOK_STOKNO"));
    const int sirano = static_cast<int>(t.tamsayi(satir, u"SIRANO"));
    const int siparisSirano = static_cast<int>(t.tamsayi(satir, u"STOKHAR_NO"));
    const double miktar = t.ondalik(satir, u"MIKTAR");
    const double kalan = t.ondalik(satir, u"KALAN");
    const QString barkod = t.metin(satir, u"BARKOD");
    // The question defaults to No, so Enter does not delete.
    if (MesajGoster(QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"), MesajTuru::Soru,
                    QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::No) != QMessageBox::Yes)
        return;
    BakiyeSil(stokno, sirano, siparisSirano, miktar, kalan, barkod);
}

void Tbakiyesiparisler::B2Click()
{
    const int satir = cxGrid2->odakSatiri();
    if (satir < 0 || m_yukleniyor)
        return;
    const SonucTablosu& t = cxGrid2->tablo();
    const int stokno = static_cast<int>(t.tamsayi(satir, u"STOK_STOKNO"));
    const int sirano = static_cast<int>(t.tamsayi(satir, u"SIRANO"));
    const int siparisSirano = static_cast<int>(t.tamsayi(satir, u"STOKHAR_NO"));
    const double miktar = t.ondalik(satir, u"MIKTAR");
    const double kalan = t.ondalik(satir, u"KALAN");
    const QString barkod = t.metin(satir, u"BARKOD");
    // Here the default answer is Yes.
    if (MesajGoster(QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"), MesajTuru::Soru,
                    QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::Yes) != QMessageBox::Yes)
        return;

    Tbakiyedegistir d(this);
    d.barkod->setText(barkod);
    d.adi->setText(t.metin(satir, u"ACIKLAMA"));
    d.finishkod->setText(t.metin(satir, u"FINISHKOD"));
    d.marka->setText(t.metin(satir, u"MARKA"));
    d.model->setText(t.metin(satir, u"MODEL"));
    d.alinansiparis->setText(hesap::genelSayi(miktar));
    d.teslimedilen->setText(hesap::genelSayi(t.ondalik(satir, u"TESLIMEDILEN")));
    d.eskibakiye->setText(hesap::genelSayi(kalan));
    d.elimizde->setText(t.metin(satir, u"ELDEKI"));
    // A dealer of kind 0 is not told the quantity on hand; the caption stays.
    d.elimizde->setVisible(bilgi && bilgi->MusteriTipi() != 0);
    if (DiyalogCalistir(d) != QDialog::Accepted)
        return;
    // The new value is sent both as quantity and as balance.
    const double yeni = d.adet->value();
    if (!BakiyeGuncelle(stokno, sirano, siparisSirano, yeni, yeni, barkod))
        return;
    MesajGoster(QStringLiteral("Bakiye Değiştirildi !"), MesajTuru::Bilgi, QMessageBox::Ok, 0, QMessageBox::Ok);
}

void Tbakiyesiparisler::F1Click()
{
    const int satir = cxGrid2->odakSatiri();
    // Acts only when F1 is visible, which only uyarla makes happen, for customer type 2.
    if (satir < 0 || m_yukleniyor || !F1->isVisible())
        return;
    const SonucTablosu& t = cxGrid2->tablo();
    const double miktar = t.ondalik(satir, u"MIKTAR");
    const int sirano = static_cast<int>(t.tamsayi(satir, u"SIRANO"));
    const int siparisSirano = static_cast<int>(t.tamsayi(satir, u"STOKHAR_NO"));
    const QString barkod = t.metin(satir, u"BARKOD");

    Tfiyatdegistir d(this);
    d.doldur(t.ondalik(satir, u"BIRIMFIYAT"), t.ondalik(satir, u"INDIRIMORANI1"));
    if (DiyalogCalistir(d) != QDialog::Accepted)
        return;
    // Sends the row's MIKTAR as both quantity and balance, with the price and discount typed in
    // the dialog.
    if (!FiyatGuncelle(0, sirano, siparisSirano, miktar, miktar, barkod, d.fiyat(), d.iskonto()))
        return;
    MesajGoster(QStringLiteral("Fiyat Değiştirildi !"), MesajTuru::Bilgi, QMessageBox::Ok, 0, QMessageBox::Ok);
}

// ---------------------------------------------------------------------------------------
// Grid, buttons

void Tbakiyesiparisler::cxGrid2Resize()
{
    // While a load runs the grid is disabled and its widths wait for the new rows.
    if (cxGrid2->isEnabled())
        SutunGenislikleriniAyarla();
}

void Tbakiyesiparisler::SutunGenislikleriniAyarla()
{
    // A positive m_ekranGenisligi takes precedence; otherwise the window's screen width is used,
    // and without a screen it is 0, which takes the narrow branch.
    int ekran = m_ekranGenisligi;
    if (ekran <= 0) {
        const QScreen* s = screen();
        ekran = s ? s->geometry().width() : 0;
    }
    // For example, a 1920-pixel screen sizes by weight with 30 and then fits the figures; a
    // 1024-pixel screen uses enIyiSigdir.
    if (ekran > kDarEkran) {
        cxGrid2->agirligaGoreBoyutla(30);
        // A figure is never cut.
        cxGrid2->sayilariSigdir();
    } else {
        cxGrid2->enIyiSigdir();
    }
}

void Tbakiyesiparisler::Button1Click()
{
    // Embedded in a tab, Kapat does nothing; the button is hidden there anyway.
    if (!m_gomulu)
        accept();
}

void Tbakiyesiparisler::Button2Click()
{
    ExcelKaydetSor(*cxGrid2, this);
}

// ---------------------------------------------------------------------------------------

void BakiyeleriGoster(QWidget* ust, Baglanti& bag, const TSonucBilgisi& bilgi, BakiyeAcan acan, int musteriTipi)
{
    // The modal path: a window on the stack, set up in the same order as the tab's (connection,
    // info, uyarla, load) and destroyed when this function returns.
    Tbakiyesiparisler pencere(ust);
    pencere.bagim = &bag;
    pencere.bilgi = &bilgi;
    pencere.uyarla(acan, musteriTipi);
    pencere.BakiyeAlalim();
    // The console shows it maximised (the whole screen also where no window manager does it).
    if (acan == BakiyeAcan::Konsol) {
        // The console's window takes the whole available area of the parent's screen, or of its
        // own if there is no parent.
        if (const QScreen* ekran = ust ? ust->screen() : pencere.screen())
            pencere.setGeometry(ekran->availableGeometry());
        pencere.setWindowState(Qt::WindowMaximized);
    } else
        pencere.Goster();
    DiyalogCalistir(pencere);
}

} // namespace zelvar
