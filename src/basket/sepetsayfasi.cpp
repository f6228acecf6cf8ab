/*
 * Shows the dealer's basket as a grid of lines with tick marks, totals for the ticked lines, an
 * overdue-payment warning, and a bottom panel with delivery and cargo choices, an order note and
 * the send buttons. A reload takes one of two paths. hemenYukle is synchronous and runs only for
 * the very first load. arkaPlandaYukle runs in the background through SekmeYukle and finishes in
 * yuklemeBitti. Both paths end in yuklendiktenSonra, which sets m_yuklendi, writes the tab
 * caption, recomputes the totals and column widths, and emits sepetYuklendi. m_yukleniyor,
 * m_tekrarYukle and the m_bekleyenler queue together make sure overlapping reload requests turn
 * into a single follow-up load, and that queued callbacks only see a table that is finished
 * loading. The page registers itself as the SepetHizmeti in the constructor and removes itself in
 * the destructor.
 */
#include "sepetsayfasi.h"

#include "hizlisiparis.h"
#include "onaysip.h"
#include "secenekgrubu.h"
#include "sepetortak.h"
#include "sutunlar.h"
#include "vadeuyarisi.h"

#include "catalogue/sepeteekle.h"
#include "catalogue/stokayarinti.h"

#include "remote/baglanti.h"
#include "remote/para.h"
#include "remote/proxim.h"
#include "remote/sayibicimi.h"
#include "widgets/anabaglam.h"
#include "widgets/arayuz.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/excel.h"
#include "widgets/ikonlar.h"
#include "widgets/izgara.h"
#include "widgets/mesaj.h"
#include "widgets/mesgul.h"
#include "widgets/sayikutusu.h"
#include "widgets/sekmeyukle.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <cmath>

namespace zelvar
{

using sepet::hataBildir;

namespace
{

// The order note: one text, no tab characters; a pasted tab becomes a space.
class NotKutusu : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Text with no tab goes through unchanged. Otherwise only the text is re-inserted, from a
    // local QMimeData, with every tab turned into a space: "A\tB" becomes "A B". Any other formats
    // the source carried are dropped in that case.
    void insertFromMimeData(const QMimeData* kaynak) override
    {
        if (!kaynak->hasText() || !kaynak->text().contains(u'\t')) {
            QPlainTextEdit::insertFromMimeData(kaynak);
            return;
        }
        QMimeData duz;
        duz.setText(QString(kaynak->text()).replace(u'\t', u' '));
        QPlainTextEdit::insertFromMimeData(&duz);
    }
};

// Screen width in pixels that splits the two column-width rules in SutunGenislikleriniAyarla. At
// 1152 or below, columns fit their content; at 1153 or above, they are sized by weight.
constexpr int kDarEkran = 1152;

// Formats an amount with kParaBicimi under the default QLocale. siparisgonder.cpp formats amounts
// with the same pattern, so the confirmation matches these labels.
QString para(double deger)
{
    return SayiBicimle(deger, QString::fromLatin1(kParaBicimi), QLocale());
}

// Creates a plain-text amount label, right-aligned and at least 110 px wide, with the given object
// name, and makes it bold when kalin is set. The caller places it in a layout.
QLabel* tutarEtiketi(const char* ad, QWidget* ust, bool kalin)
{
    auto* l = new QLabel(ust);
    l->setObjectName(QString::fromLatin1(ad));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    if (kalin) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

SepetSayfasi::SepetSayfasi(AnaBaglam& ana, QWidget* ust) : QWidget(ust), m_ana(ana)
{
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->setSpacing(0);

    cxGrid2 = new Izgara(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setSutunlar(sepetSutunlari());
    cxGrid2->setSatirYuksekligi(40);
    QMap<qint64, QIcon> durumlar;
    // Stock-status values 0 to 5 each get an icon. A DURUM value outside that range has no entry
    // in this map.
    for (int d = 0; d <= 5; ++d)
        durumlar.insert(d, stokDurumIkonu(d));
    cxGrid2->setIkonlar(u"DURUM", durumlar);
    cxGrid2->setIkonAdlari(u"DURUM", stokDurumAdlari());
    yerlesim->addWidget(cxGrid2, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Deitir1 = PopupMenu1->addAction(QStringLiteral("Satır Değiştir"), this, &SepetSayfasi::Deitir1Click);
    PopupMenu1->addSeparator();
    SatrSil1 = PopupMenu1->addAction(QStringLiteral("Satır Sil"), this, &SepetSayfasi::SatrSil1Click);
    PopupMenu1->addSeparator();
    HepsiniSil1 = PopupMenu1->addAction(QStringLiteral("Hepsini Sil"), this, &SepetSayfasi::HepsiniSil1Click);
    cxGrid2->setBaglamMenusu(PopupMenu1);
    // A double click on a line goes the same way as the "Satır Değiştir" menu action.
    connect(cxGrid2, &Izgara::satirCiftTiklandi, this, [this] { cxGridDBTableView1DblClick(); });
    connect(cxGrid2, &Izgara::boyutDegisti, this, &SepetSayfasi::cxGrid2Resize);

    // panelleriKur reads layout() as the QVBoxLayout made above and adds its rows below the grid,
    // so it must run after both exist.
    panelleriKur();

    // The width rule of this grid is its own; a general one installed around it goes before
    // the grid's first resize.
    cxGrid2->installEventFilter(this);
    // Also runs once control returns to the event loop, so the connections are dropped even if no
    // resize event reaches the filter first.
    QTimer::singleShot(0, this, &SepetSayfasi::genisligiDevral);
    // Paired with kaldir in the destructor, so other pages can reach this page only while it
    // exists.
    m_ana.hizmetler().kaydet<SepetHizmeti>(this);
}

SepetSayfasi::~SepetSayfasi()
{
    m_ana.hizmetler().kaldir<SepetHizmeti>(this);
}

void SepetSayfasi::kullaniciTipineUyarla(int musteriTipi)
{
    // Kinds 1 and 2 get the KALAN column with both flags true; kind 3 gets the DURUM column with
    // both flags false. Any other kind leaves the columns untouched.
    if (musteriTipi == 1 || musteriTipi == 2)
        cxGrid2->sutunAyarla(u"KALAN", true, true);
    else if (musteriTipi == 3)
        cxGrid2->sutunAyarla(u"DURUM", false, false);
}

void SepetSayfasi::panelleriKur()
{
    // The cast holds only because the constructor set a QVBoxLayout on this before calling.
    auto* yerlesim = static_cast<QVBoxLayout*>(layout());

    // Selection strip.
    auto* panelsec = new QWidget(this);
    panelsec->setObjectName(QStringLiteral("panelsec"));
    auto* secSatiri = new QHBoxLayout(panelsec);
    secSatiri->setContentsMargins(4, 4, 4, 4);
    Button4 = new QPushButton(QStringLiteral("Hepsini Seç"), panelsec);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button5 = new QPushButton(QStringLiteral("Seçimleri Kaldır"), panelsec);
    Button5->setObjectName(QStringLiteral("Button5"));
    hizliSiparis = new QPushButton(QStringLiteral("Hızlı Sipariş..."), panelsec);
    hizliSiparis->setObjectName(QStringLiteral("hizliSiparis"));
    hizliSiparis->setToolTip(QStringLiteral("Kod ve miktar listesini yapıştırarak ya da Excel dosyasından "
                                            "sepete ekler"));
    gifsepet = new MesgulGostergesi(panelsec);
    gifsepet->setObjectName(QStringLiteral("gifsepet"));
    lbluyarbakiye = new QLabel(panelsec);
    lbluyarbakiye->setObjectName(QStringLiteral("lbluyarbakiye"));
    lbluyarbakiye->setTextFormat(Qt::PlainText);
    lbluyarbakiye->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbluyarbakiye->setWordWrap(true);
    {
        QFont f = lbluyarbakiye->font();
        f.setPixelSize(16);
        f.setBold(true);
        lbluyarbakiye->setFont(f);
        QPalette p = lbluyarbakiye->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        lbluyarbakiye->setPalette(p);
    }
    secSatiri->addWidget(Button4);
    secSatiri->addWidget(Button5);
    secSatiri->addSpacing(12);
    secSatiri->addWidget(hizliSiparis);
    secSatiri->addWidget(gifsepet);
    // The warning label takes all spare width in the row and wraps, so a long overdue message does
    // not push the buttons aside.
    secSatiri->addWidget(lbluyarbakiye, 1);
    yerlesim->addWidget(panelsec);
    connect(Button4, &QPushButton::clicked, this, &SepetSayfasi::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &SepetSayfasi::Button5Click);
    connect(hizliSiparis, &QPushButton::clicked, this, &SepetSayfasi::hizliSiparisClick);

    // Bottom panel: delivery, cargo type, cargo company, note with totals, buttons.
    auto* Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setMaximumHeight(210); // the lines keep the room
    auto* alt = new QHBoxLayout(Panel4);
    alt->setContentsMargins(4, 4, 4, 4);

    teslimbox = new SecenekGrubu(QStringLiteral("Teslim Durumu"), Panel4);
    teslimbox->setObjectName(QStringLiteral("teslimbox"));
    teslimbox->setMinimumWidth(170);
    boxkargo = new SecenekGrubu(QStringLiteral("Kargo Türleri"), Panel4);
    boxkargo->setObjectName(QStringLiteral("boxkargo"));
    boxkargo->setMinimumWidth(170);
    // Picking a cargo type reloads the list of companies for that type.
    connect(boxkargo, &SecenekGrubu::tiklandi, this, &SepetSayfasi::boxkargoClick);

    auto* kargoGrubu = new QGroupBox(QStringLiteral("Kargo"), Panel4);
    kargoGrubu->setObjectName(QStringLiteral("GroupBox1"));
    auto* kargoDuzen = new QVBoxLayout(kargoGrubu);
    kargocombo = new QComboBox(kargoGrubu);
    kargocombo->setObjectName(QStringLiteral("kargocombo"));
    kargocombo->setEditable(false);
    kargocombo->setMinimumWidth(180);
    uyarikargo = new QLabel(kargoGrubu);
    uyarikargo->setObjectName(QStringLiteral("uyarikargo"));
    uyarikargo->setTextFormat(Qt::PlainText);
    uyarikargo->setWordWrap(true);
    uyarikargo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A fixed size keeps a long company warning wrapping inside 60 px instead of resizing the
    // bottom panel.
    uyarikargo->setFixedSize(200, 60);
    kargoDuzen->addWidget(kargocombo);
    kargoDuzen->addWidget(uyarikargo);
    kargoDuzen->addStretch(1);
    // The user's pick only; filling the list does not count as one.
    connect(kargocombo, &QComboBox::activated, this, [this] { kargocomboChange(); });

    auto* mesajGrubu = new QGroupBox(QStringLiteral("Mesaj"), Panel4);
    mesajGrubu->setObjectName(QStringLiteral("GroupBox2"));
    auto* mesajDuzen = new QHBoxLayout(mesajGrubu);
    aciklamagir = new NotKutusu(mesajGrubu);
    aciklamagir->setObjectName(QStringLiteral("aciklamagir"));
    {
        QFont f = aciklamagir->font();
        f.setBold(true);
        aciklamagir->setFont(f);
        QPalette p = aciklamagir->palette();
        p.setColor(QPalette::Base, QColor(255, 255, 225));
        p.setColor(QPalette::Text, Qt::black);
        aciklamagir->setPalette(p);
    }
    aciklamagir->setMinimumWidth(200);
    aciklamagir->setAccessibleName(QStringLiteral("Sipariş notu"));
    // Tab moves on, as in every other field.
    aciklamagir->setTabChangesFocus(true);
    mesajDuzen->addWidget(aciklamagir, 1);

    auto* toplamlar = new QWidget(mesajGrubu);
    toplamlar->setObjectName(QStringLiteral("toplampanel"));
    auto* tg = new QGridLayout(toplamlar);
    tg->setContentsMargins(4, 0, 4, 0);
    tg->setVerticalSpacing(2);
    aratoplaml = tutarEtiketi("aratoplaml", toplamlar, false);
    indiriml = tutarEtiketi("indiriml", toplamlar, false);
    nettutarl = tutarEtiketi("nettutarl", toplamlar, false);
    vergil = tutarEtiketi("vergil", toplamlar, false);
    geneltoplaml = tutarEtiketi("geneltoplaml", toplamlar, true);
    // Rows are laid out top to bottom in this order. Each caption is the buddy of its value label.
    const std::pair<const char*, QLabel*> satirlar[] = {{"Toplam:", aratoplaml},
                                                        {"İndirim Toplam:", indiriml},
                                                        {"Ara Toplam:", nettutarl},
                                                        {"Vergi:", vergil},
                                                        {"Genel Toplam:", geneltoplaml}};
    int sira = 0;
    for (const auto& [baslik, deger] : satirlar) {
        auto* l = new QLabel(QString::fromUtf8(baslik), toplamlar);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(deger);
        // Only the grand-total caption is bold, matching its bold value label.
        if (deger == geneltoplaml) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        tg->addWidget(l, sira, 0);
        tg->addWidget(deger, sira, 1);
        ++sira;
    }
    mesajDuzen->addWidget(toplamlar);

    auto* dugmeler = new QVBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Gönder"), Panel4);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setToolTip(QStringLiteral("Seçili satırları sipariş olarak gönderir (Ctrl+Enter)"));
    // From anywhere on the page, the order note included.
    for (const QKeySequence& tus : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        // WidgetWithChildrenShortcut keeps the shortcut live whenever focus is anywhere inside
        // this page. Both the main Return key and the keypad Enter key are bound.
        auto* kisayol = new QShortcut(tus, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        // Going through click means the shortcut does nothing while Button1 is disabled during a
        // load, just like the button itself.
        connect(kisayol, &QShortcut::activated, Button1, &QPushButton::click);
    }
    Button2 = new QPushButton(QStringLiteral("Excel Kaydet"), Panel4);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {Button1, Button2})
        b->setMinimumSize(120, 40);
    {
        QFont f = Button1->font();
        f.setBold(true);
        Button1->setFont(f);
    }
    dugmeler->addWidget(Button1);
    dugmeler->addWidget(Button2);
    dugmeler->addStretch(1);
    connect(Button1, &QPushButton::clicked, this, &SepetSayfasi::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &SepetSayfasi::Button2Click);

    alt->addWidget(teslimbox);
    alt->addWidget(boxkargo);
    alt->addWidget(kargoGrubu);
    alt->addWidget(mesajGrubu, 1);
    alt->addLayout(dugmeler);
    // On a short screen the panel scrolls within itself, so the lines keep room for a few rows
    // (at 1350 x 652 the panel alone would leave the grid none).
    auto* altKaydirma = new QScrollArea(this);
    altKaydirma->setObjectName(QStringLiteral("altKaydirma"));
    altKaydirma->setAccessibleName(QStringLiteral("Sipariş bilgileri"));
    altKaydirma->setFrameShape(QFrame::NoFrame);
    altKaydirma->setWidgetResizable(true);
    altKaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    altKaydirma->setWidget(Panel4);
    altKaydirma->setMinimumHeight(110);
    // The scroll area is at least 110 px and at most the panel's 210 px, and the grid keeps at
    // least 200 px.
    altKaydirma->setMaximumHeight(Panel4->maximumHeight());
    cxGrid2->setMinimumHeight(200);
    yerlesim->addWidget(altKaydirma);

    // Run once on the grid's initial table, so the total labels hold formatted amounts before any
    // load arrives.
    SepetToplamHesapla();
}

void SepetSayfasi::genisligiDevral()
{
    // Drops only those connections from the grid's boyutDegisti whose receiver is the grid itself.
    // The page's own connection to cxGrid2Resize has this as its receiver and stays.
    disconnect(cxGrid2, &Izgara::boyutDegisti, cxGrid2, nullptr);
}

bool SepetSayfasi::eventFilter(QObject* nesne, QEvent* olay)
{
    // The filter sees every resize before the grid handles it. After the first time, nothing is
    // left to disconnect.
    if (nesne == cxGrid2 && olay->type() == QEvent::Resize)
        genisligiDevral();
    // The event is never consumed here; the grid still processes it.
    return QWidget::eventFilter(nesne, olay);
}

void SepetSayfasi::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    // A window coming back from the task bar is not the tab being shown.
    if (!olay->spontaneous())
        ssepetShow();
}

// ---------------------------------------------------------------------------------------
// View and totals

void SepetSayfasi::ssepetShow()
{
    // Cleared first, so a previous dealer's warning does not stay on screen while the new one is
    // fetched.
    lbluyarbakiye->clear();
    CariBakiyeUyariBak();
    // The tab being shown always reloads in the background, even if the basket has never been
    // loaded.
    arkaPlandaYukle();
    TeslimKargoDoldur();
}

void SepetSayfasi::SepetGetir()
{
    // A caller that finds no basket yet reads it right after this call (the catalogue looks an
    // item up in it): the first load is made at once. Later loads run in the background.
    if (!m_yuklendi && !m_yukleniyor)
        hemenYukle();
    else
        arkaPlandaYukle();
}

void SepetSayfasi::tazeSepetle(std::function<void(const SonucTablosu&)> islem)
{
    // Callbacks run in the order they were queued, each exactly once.
    m_bekleyenler.push_back(std::move(islem));
    // When nothing has loaded and no load is running, a load starts. When a table is already
    // loaded and idle, the call below runs the callback at once. When a load is running, the
    // callback waits for yuklemeBitti.
    if (!m_yuklendi && !m_yukleniyor)
        arkaPlandaYukle();
    bekleyenleriCalistir();
}

void SepetSayfasi::bekleyenleriCalistir()
{
    // A waiting call may open a window (a nested event loop) and change the basket: the
    // reload that follows is waited for again before the next one runs.
    if (m_bekleyenlerCalisiyor)
        return;
    // Guards against a callback that calls tazeSepetle again: the inner call only queues, and this
    // loop picks the item up.
    m_bekleyenlerCalisiyor = true;
    // Rechecked before each callback. If a callback starts a reload, m_yukleniyor turns true and
    // the remaining callbacks wait for that load to end.
    while (!m_bekleyenler.empty() && m_yuklendi && !m_yukleniyor) {
        // The callback is moved out and popped before it is called, so a callback that adds to or
        // clears the queue does not affect the one already running.
        auto islem = std::move(m_bekleyenler.front());
        m_bekleyenler.pop_front();
        islem(sepet());
    }
    m_bekleyenlerCalisiyor = false;
}

void SepetSayfasi::arkaPlandaYukle()
{
    // Any number of requests made while a load runs collapse into a single load that starts after
    // it.
    if (m_yukleniyor) {
        m_tekrarYukle = true;
        return;
    }
    m_yukleniyor = true;
    // Disables the actions before the request leaves, so no tick or send acts on a table about to
    // be replaced.
    eylemleriAyarla();
    SekmeYukleme y;
    y.pencere = this;
    y.izgara = cxGrid2;
    y.gosterge = gifsepet;
    // The dealer number is fixed when the load starts. A dealer change during the load calls
    // SepetGetir, which becomes the follow-up load.
    const int carino = m_ana.bilgi().CARINO();
    y.cagri = [carino](TServerMethods1Client& p) { return p.SepetVer2(carino); };
    y.sonra = [this](bool hata) { yuklemeBitti(hata); };
    SekmeYukle(m_ana.baglanti(), std::move(y));
}

bool SepetSayfasi::hemenYukle()
{
    // Works on a clone of the connection, which is closed on both the success path and the
    // exception path.
    std::unique_ptr<Baglanti> klon = m_ana.baglanti().Clone();
    if (!BaglantiKontrol(*klon, 1))
        return false;
    SonucTablosu t;
    try {
        {
            // The client lives in its own block, so it is destroyed before Close runs.
            TServerMethods1Client p(*klon);
            t = p.SepetVer2(m_ana.bilgi().CARINO());
        }
        klon->Close();
    } catch (const std::exception& e) {
        klon->Close();
        hataBildir(e);
        return false;
    }
    // Numbers are formatted before the table is moved into the grid; t is not used after the move.
    SayiFormatla(t);
    cxGrid2->yukle(std::move(t));
    yuklendiktenSonra();
    return true;
}

void SepetSayfasi::yuklemeBitti(bool hata)
{
    // Cleared first, so eylemleriAyarla re-enables the buttons and arkaPlandaYukle below actually
    // starts a load instead of only setting m_tekrarYukle.
    m_yukleniyor = false;
    eylemleriAyarla();
    // A failed load leaves the previous table and m_yuklendi unchanged.
    if (!hata)
        yuklendiktenSonra();
    // A pending follow-up runs before the queued callbacks, so they see the newer table. Even
    // after a failure, the callbacks stay queued for it.
    if (m_tekrarYukle) {
        m_tekrarYukle = false;
        arkaPlandaYukle();
        return;
    }
    // Only a failure with no follow-up drops the queued callbacks, and they are never called.
    if (hata)
        m_bekleyenler.clear(); // the basket is not known to be fresh
    else
        bekleyenleriCalistir();
}

void SepetSayfasi::yuklendiktenSonra()
{
    m_yuklendi = true;
    // The caption carries the row count: 3 rows give "3=Sepet".
    m_ana.sekmeBasligiYaz(QStringLiteral("ssepet"), QString::number(sepet().satirSayisi()) + QStringLiteral("=Sepet"));
    SepetToplamHesapla();
    // The grid is disabled while a load runs, and then widths are left for the next resize.
    if (cxGrid2->isEnabled())
        SutunGenislikleriniAyarla();
    emit sepetYuklendi();
}

// While a load runs the table is about to be replaced: ticks and sending wait for it.
void SepetSayfasi::eylemleriAyarla()
{
    // Hızlı Sipariş is not in this list and stays usable during a load.
    for (QWidget* w : std::initializer_list<QWidget*>{Button4, Button5, Button1, Button2})
        w->setEnabled(!m_yukleniyor);
}

const SonucTablosu& SepetSayfasi::sepet() const
{
    // No copy is made: callers read the grid's own table, so it always reflects the most recent
    // load.
    return cxGrid2->tablo();
}

void SepetSayfasi::SepetToplamHesapla()
{
    const SonucTablosu& t = sepet();
    // With no SEC column, no line counts and the totals come from an empty sum. A missing amount
    // column adds 0 for every line.
    const int sec = t.sutunBul(u"SEC");
    const int tutar = t.sutunBul(u"TUTAR");
    const int indirim = t.sutunBul(u"INDIRIMTUTAR");
    const int vergi = t.sutunBul(u"VERGITUTARI");
    auto deger = [&t](int satir, int sutun) { return sutun < 0 ? 0.0 : t.ondalik(satir, sutun); };

    YuruyenToplam toplam;
    for (int r = 0; sec >= 0 && r < t.satirSayisi(); ++r) {
        // Only a SEC cell equal to exactly 1.0 counts. An empty cell, 0, or any other value is
        // skipped.
        if (t.bosHucre(r, sec) || t.ondalik(r, sec) != 1.0)
            continue;
        toplam.ekle(deger(r, tutar), deger(r, indirim), deger(r, vergi));
    }
    // The five labels take the tutar, indirim, vergi, net and genel fields of the result.
    const Toplamlar sonuc = toplam.satirVergileriyle();
    aratoplaml->setText(para(sonuc.tutar));
    indiriml->setText(para(sonuc.indirim));
    vergil->setText(para(sonuc.vergi));
    nettutarl->setText(para(sonuc.net));
    geneltoplaml->setText(para(sonuc.genel));
}

void SepetSayfasi::CariBakiyeUyariBak()
{
    // Gets its own clone of the connection and writes its result straight into lbluyarbakiye.
    VadeUyarisiGetir(m_ana.baglanti().Clone(), m_ana.bilgi().CARINO(), lbluyarbakiye);
}

bool SepetSayfasi::uyariIsleriBitsin(int zamanAsimiMs)
{
    // Static: it waits for every warning worker, not only the ones this page started.
    return vadeUyarilariBitsin(zamanAsimiMs);
}

void SepetSayfasi::cxGrid2Resize()
{
    // While a load runs the grid is disabled and its widths wait for the new rows.
    if (cxGrid2->isEnabled())
        SutunGenislikleriniAyarla();
}

void SepetSayfasi::SutunGenislikleriniAyarla()
{
    // A positive m_ekranGenisligi overrides the screen. With neither a value nor a screen, ekran
    // is 0 and the content rule applies.
    int ekran = m_ekranGenisligi;
    if (ekran <= 0) {
        const QScreen* s = screen();
        ekran = s ? s->geometry().width() : 0;
    }
    if (ekran > kDarEkran)
        cxGrid2->agirligaGoreBoyutla(30);
    else
        cxGrid2->enIyiSigdir();
}

void SepetSayfasi::hizliSiparisClick()
{
    HizliSiparisAc(m_ana);
}

void SepetSayfasi::Button2Click()
{
    // Exports the grid as it is shown, asking with this page as the parent.
    ExcelKaydetSor(*cxGrid2, this);
}

} // namespace zelvar
