/*
 * Builds the stock list page: a result grid with its icons, a hand-drawn price-information cell
 * and a context menu, plus a search bar whose line edit is filtered key by key through eventFilter
 * and araeditKeyPress. Enter or "Ara" leads to aramayiBaslat, which disables the box, detaches the
 * grid and runs StokListesiAl on a cloned connection in the background; the Await part reloads the
 * grid, re-enables the box, writes the tab caption and emits aramaBitti. m_aramaSuruyor is the
 * shared guard: while it is set, new searches, double clicks, clearing and the column layout are
 * refused. A refused layout is remembered in m_yerlesimBekliyor and started again when the search
 * ends. Resizes reach StokSutunlariAyarla through a zero-interval single-shot timer, which picks
 * the wide or narrow column set by comparing against kDarSinir.
 */
#include "stoklistesi.h"

#include "sepeteekle.h"
#include "sutunlar.h"

#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "remote/proxim.h"
#include "remote/sayibicimi.h"
#include "remote/tel.h"
#include "widgets/anabaglam.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/ikonlar.h"
#include "widgets/izgara.h"
#include "widgets/mesaj.h"
#include "widgets/mesgul.h"
#include "widgets/sekmeyukle.h"

#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvar
{

namespace
{

const QString kSayfaAdi = QStringLiteral("sstoklistesi");
const QString kBaslik = QStringLiteral("Stok Listesi");
const QString kBulunamadi = QStringLiteral("Aranan kritere uygun parça bulunamadı.");
constexpr int kDarSinir = 1152; // this width and below: narrow layout

// The same columns, no rows: an emptied table stays a table with its fields.
SonucTablosu bosKopya(const SonucTablosu& t)
{
    SonucTablosu b;
    for (int i = 0; i < t.sutunSayisi(); ++i)
        b.sutunEkle(t.sutun(i));
    return b;
}

// Applies harfSuz to each character of a copy; the length never changes because each QChar maps to
// exactly one QChar, e.g. "çığ" becomes "cIg".
QString suzulmus(const QString& metin)
{
    QString s = metin;
    for (QChar& c : s)
        c = StokListesi::harfSuz(c);
    return s;
}

// True only for non-empty text made wholly of printable characters. eventFilter uses it to pass
// keys with no text, and keys whose text is a control character such as Tab, to the line edit
// unchanged.
bool yazilabilir(const QString& metin)
{
    if (metin.isEmpty())
        return false;
    for (QChar c : metin)
        if (!c.isPrint())
            return false;
    return true;
}

} // namespace

StokListesi::StokListesi(AnaBaglam& ana, QWidget* ust) : QWidget(ust), m_ana(ana)
{
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    cxGrid1DBTableView1 = new Izgara(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setSutunlar(stokSutunlari());
    // Only a starting height: StokSutunlariAyarla sets 50 or 100 once the layout runs.
    cxGrid1DBTableView1->setSatirYuksekligi(60);
    yerlesim->addWidget(cxGrid1DBTableView1);

    Izgara* g = cxGrid1DBTableView1;
    QMap<qint64, QIcon> durumlar;
    // Stock states 0 through 5 get an icon keyed by the DURUM value; a value outside that range
    // has no entry in this map.
    for (int d = 0; d <= 5; ++d)
        durumlar.insert(d, stokDurumIkonu(d));
    g->setIkonlar(u"DURUM", durumlar);
    g->setIkonAdlari(u"DURUM", stokDurumAdlari());
    g->setIkonlar(u"RESIM", {{1, simge(Simge::Resim)}});
    // Y and K each map 0 to a grey icon and 1 to a coloured one.
    g->setIkonlar(u"Y", {{0, simge(Simge::Hayir, QColor(170, 170, 170))}, {1, simge(Simge::Evet, QColor(0, 140, 60))}});
    g->setIkonlar(
        u"K", {{0, simge(Simge::Kampanya, QColor(200, 200, 200))}, {1, simge(Simge::Kampanya, QColor(220, 90, 0))}});
    // The cell gets the lines from fiyatBilgisiSatirlari for the row it is given, joined with
    // newlines, and draws them right-aligned and vertically centred inside a 10-pixel inset on
    // each side. A row out of range yields no lines and nothing is drawn.
    g->setHucreCizici(u"FIYATBILGISI", [this](QPainter* p, const QStyleOptionViewItem& o, int satir) {
        const QStringList satirlar = fiyatBilgisiSatirlari(stok(), satir);
        if (satirlar.isEmpty())
            return;
        p->setFont(o.font);
        p->setPen(o.palette.color(QPalette::Text));
        p->drawText(o.rect.adjusted(10, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter,
                    satirlar.join(QLatin1Char('\n')));
    });

    popstok = new QMenu(this);
    popstok->setObjectName(QStringLiteral("popstok"));
    // "Sepete Ekle" takes the same path as a double click, through S2Click.
    S2 = popstok->addAction(QStringLiteral("Sepete Ekle"));
    S2->setObjectName(QStringLiteral("S2"));
    popstok->addSeparator();
    B1 = popstok->addAction(QStringLiteral("Sipariş Bakiyeleriniz"));
    B1->setObjectName(QStringLiteral("B1"));
    popstok->addSeparator();
    S3 = popstok->addAction(QStringLiteral("Siparişleri Göster"));
    S3->setObjectName(QStringLiteral("S3"));
    connect(S2, &QAction::triggered, this, &StokListesi::S2Click);
    connect(S3, &QAction::triggered, this, &StokListesi::S3Click);
    g->setBaglamMenusu(popstok);
    connect(g, &Izgara::satirCiftTiklandi, this, [this] { cxGrid1DBTableView1DblClick(); });
    // Enter on a row opens it as the double click does.
    g->gorunum()->installEventFilter(this);

    // The layout runs after the other listeners of the resize, so its widths are the last word.
    m_yerlesimZamani = new QTimer(this);
    // Single shot with zero interval: several boyutDegisti signals in one pass of the event loop
    // restart the same timer, so StokSutunlariAyarla runs once after all of them.
    m_yerlesimZamani->setSingleShot(true);
    m_yerlesimZamani->setInterval(0);
    connect(m_yerlesimZamani, &QTimer::timeout, this, &StokListesi::StokSutunlariAyarla);
    connect(g, &Izgara::boyutDegisti, m_yerlesimZamani, qOverload<>(&QTimer::start));

    // The bar is built before the page registers as AramaHizmeti, so m_araedit already exists by
    // the time ara or aramaKutusunuOdakla can be called through the service.
    aramaCubuguKur();
    m_ana.hizmetler().kaydet<AramaHizmeti>(this);
}

void StokListesi::aramaCubuguKur()
{
    // Made here, hidden, until the main window puts it into its search bar.
    m_aramaCubugu = new QWidget(this);
    m_aramaCubugu->setObjectName(QStringLiteral("aramaCubugu"));
    m_aramaCubugu->hide();
    auto* satir = new QHBoxLayout(m_aramaCubugu);
    satir->setContentsMargins(0, 0, 0, 0);
    auto* ikon = new QLabel(m_aramaCubugu);
    ikon->setPixmap(simge(Simge::Ara).pixmap(24, 24));
    satir->addWidget(ikon);

    auto* kutu = new QLineEdit(m_aramaCubugu);
    kutu->setObjectName(QStringLiteral("araedit"));
    kutu->setAccessibleName(QStringLiteral("Stok arama"));
    kutu->setFixedWidth(340);
    QFont f = kutu->font();
    f.setPixelSize(20);
    kutu->setFont(f);
    satir->addWidget(kutu);
    m_araedit = kutu;
    // The filter sees every key press and input-method commit of the box before the box does; see
    // eventFilter.
    kutu->installEventFilter(this);

    SpeedButton2 = new QToolButton(m_aramaCubugu);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setToolTip(QStringLiteral("Ara"));
    SpeedButton2->setAccessibleName(QStringLiteral("Ara"));
    SpeedButton2->setIcon(simge(Simge::Ara));
    SpeedButton1 = new QToolButton(m_aramaCubugu);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Temizle"));
    SpeedButton1->setAccessibleName(QStringLiteral("Temizle"));
    SpeedButton1->setIcon(simge(Simge::Temizle));
    satir->addWidget(SpeedButton2);
    satir->addWidget(SpeedButton1);
    // "Ara" only imitates Enter in the box; see SpeedButton2Click.
    connect(SpeedButton2, &QToolButton::clicked, this, &StokListesi::SpeedButton2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &StokListesi::SpeedButton1Click);
}

QLineEdit* StokListesi::araedit() const
{
    return m_araedit;
}

void StokListesi::ara(const QString& metin)
{
    // m_araedit is a QPointer and becomes null once the bar is destroyed. While a search is
    // running, the new text is ignored and the box is left as it is.
    if (!m_araedit || m_aramaSuruyor)
        return;
    m_araedit->setText(metin);
    // setText raises no key event, so this text is not folded or upper-cased. It then goes through
    // the same Enter path as typing, so the two-letter minimum and the enabled check still apply.
    SpeedButton2Click();
}

void StokListesi::aramaKutusunuOdakla()
{
    if (m_araedit) {
        m_araedit->selectAll();
        m_araedit->setFocus();
    }
}

void StokListesi::kullaniciTipineUyarla(int musteriTipi)
{
    Izgara* g = cxGrid1DBTableView1;
    // Kinds 1 and 2 call sutunAyarla with both flags set for the remaining-stock and order
    // columns, kind 4 clears both flags for the campaign price and K, and any other kind changes
    // nothing.
    if (musteriTipi == 1 || musteriTipi == 2) {
        for (const char16_t* alan : {u"KALAN", u"ALINANSIPARIS", u"VERILENSIPARIS"})
            g->sutunAyarla(alan, true, true);
    } else if (musteriTipi == 4) {
        g->sutunAyarla(u"KAMPFIYAT", false, false);
        g->sutunAyarla(u"K", false, false);
    }
}

StokListesi::~StokListesi()
{
    // The service entry is removed first, so it no longer points at this page while the members
    // are torn down. The line edit may already be gone along with the bar, hence the check.
    m_ana.hizmetler().kaldir<AramaHizmeti>(this);
    if (m_araedit)
        m_araedit->removeEventFilter(this);
}

const SonucTablosu& StokListesi::stok() const
{
    // The page keeps no table of its own: stok() always returns whatever the grid last loaded.
    return cxGrid1DBTableView1->tablo();
}

void StokListesi::setPencereGenisligi(std::function<int()> genislik)
{
    m_pencereGenisligi = std::move(genislik);
}

int StokListesi::pencereGenisligi() const
{
    // Order of precedence: an injected width function, then the main window from AnaBaglam, then
    // this widget's own top-level window.
    if (m_pencereGenisligi)
        return m_pencereGenisligi();
    if (QWidget* ana = m_ana.anaPencere())
        return ana->width();
    return window()->width();
}

// ---------------------------------------------------------------------------------------
// Search box

QChar StokListesi::harfSuz(QChar c)
{
    // Each Turkish special letter maps to its plain counterpart, lower case to lower and upper to
    // upper, except dotless ı, which becomes capital I. Every other character, plain i included,
    // is returned unchanged.
    switch (c.unicode()) {
    case u'ğ':
        return u'g';
    case u'ü':
        return u'u';
    case u'ş':
        return u's';
    case u'ö':
        return u'o';
    case u'ç':
        return u'c';
    case u'Ğ':
        return u'G';
    case u'Ü':
        return u'U';
    case u'Ş':
        return u'S';
    case u'İ':
        return u'I';
    case u'Ö':
        return u'O';
    case u'Ç':
        return u'C';
    case u'ı':
        return u'I';
    default:
        break;
    }
    return c;
}

void StokListesi::araeditKeyPress(QChar& Key)
{
    // Enter is reported by making Key a null QChar, which the caller drops instead of inserting.
    if (Key == QLatin1Char('\r')) {
        Key = QChar();
        aramayiBaslat();
        return;
    }
    // The box keeps letters in upper case; plain rules, so "i" gives "I" like "ı" and "İ" do.
    Key = harfSuz(Key).toUpper();
}

bool StokListesi::eventFilter(QObject* nesne, QEvent* olay)
{
    // In the grid, only Return or keypad Enter with no other modifier opens the row;
    // KeypadModifier is masked out because keypad Enter carries it. Any other key, or Enter with
    // Shift or Ctrl, returns false so the view handles it itself.
    if (nesne == cxGrid1DBTableView1->gorunum() && olay->type() == QEvent::KeyPress) {
        const auto* t = static_cast<QKeyEvent*>(olay);
        const bool enter = t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers diger = t->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
        if (!enter || diger != Qt::NoModifier)
            return false;
        cxGrid1DBTableView1DblClick();
        return true;
    }
    if (!m_araedit || nesne != m_araedit)
        return QWidget::eventFilter(nesne, olay);
    if (olay->type() == QEvent::KeyPress) {
        auto* araedit = static_cast<QLineEdit*>(nesne);
        auto* t = static_cast<QKeyEvent*>(olay);
        // Enter in the box is consumed whole, so the line edit never receives it.
        if (t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter) {
            QChar k(u'\r');
            araeditKeyPress(k);
            return true;
        }
        // Down goes on into the results, on the first row.
        if (t->key() == Qt::Key_Down && t->modifiers() == Qt::NoModifier) {
            Izgara* g = cxGrid1DBTableView1;
            // During a search, with no shown rows, or with a disabled grid, Down falls through to
            // the box.
            if (m_aramaSuruyor || g->gorunenSatirSayisi() == 0 || !g->isEnabled())
                return false;
            sekmeyiAc();
            // tabloSatiri turns the first shown row into its table row for odakla, after the tab
            // has been brought forward.
            g->odakla(g->tabloSatiri(0));
            g->gorunum()->setFocus(Qt::TabFocusReason);
            return true;
        }
        const QString metin = t->text();
        // Keys without printable text, and Ctrl or Meta combinations such as Ctrl+C, reach the box
        // untouched.
        if (!yazilabilir(metin) || (t->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        QString yeni;
        for (QChar c : metin) {
            araeditKeyPress(c);
            if (!c.isNull())
                yeni += c;
        }
        // If filtering changed nothing, the event goes on and the box inserts it normally.
        // Otherwise the filtered text is inserted here and the original event is swallowed; e.g.
        // typing "ç" inserts "C".
        if (yeni == metin)
            return false;
        araedit->insert(yeni);
        return true;
    }
    // Input-method commits arrive without a KeyPress, so the committed string is folded and
    // upper-cased here, e.g. "ğü" becomes "GU". The event still goes on to the box (false), now
    // carrying the changed text.
    if (olay->type() == QEvent::InputMethod) {
        auto* im = static_cast<QInputMethodEvent*>(olay);
        const QString yeni = suzulmus(im->commitString()).toUpper();
        if (yeni != im->commitString())
            im->setCommitString(yeni, im->replacementStart(), im->replacementLength());
    }
    return false;
}

void StokListesi::SpeedButton2Click()
{
    QLineEdit* araedit = m_araedit;
    // aramayiBaslat disables the box for the whole search, so "Ara" does nothing until the search
    // ends.
    if (!araedit || !araedit->isEnabled())
        return;
    QChar k(u'\r');
    araeditKeyPress(k);
}

void StokListesi::sekmeyiAc()
{
    m_ana.sekmeyiAc(kSayfaAdi);
}

void StokListesi::basligiYaz(const QString& baslik)
{
    m_ana.sekmeBasligiYaz(kSayfaAdi, baslik);
}

void StokListesi::aramayiBaslat()
{
    QLineEdit* araedit = m_araedit;
    if (!araedit || m_aramaSuruyor)
        return;
    sekmeyiAc();
    const QString metin = araedit->text();
    // Fewer than two non-blank characters only raise a warning, after the tab has been opened;
    // e.g. " a " trims to "a", of size 1.
    if (metin.trimmed().size() < 2) {
        MesajGoster(QStringLiteral("Lütfen en az 2 harf giriniz !"), MesajTuru::Uyari, QMessageBox::Ok, 0,
                    QMessageBox::Ok);
        return;
    }

    // The flag and the disabled box together block any new start until the Await part clears them.
    m_aramaSuruyor = true;
    araedit->setEnabled(false);
    MesgulGostergesi* gif = m_ana.gosterge(QStringLiteral("gifstokara"));
    if (gif) {
        gif->show();
        gif->baslat();
    }
    cxGrid1DBTableView1->setAyrik(true);
    // Filters from the previous result are cleared before the new rows arrive.
    cxGrid1DBTableView1->filtreleriTemizle();

    // The worker gets its own connection and session copy; the grid stays detached until the
    // interface part, so nothing else reads the table meanwhile.
    struct Durum {
        std::unique_ptr<Baglanti> klon;
        TSonucBilgisi bilgi;
        QString metin;
        SonucTablosu stok;
        Izgara::SiraHazirlayici siraHazirla;
        std::shared_ptr<const HazirSira> sira;
        // The state is shared through a shared_ptr by the worker and the interface part, so it
        // outlives this call. hata starts as true and changes only when StokListesiAl returns.
        bool hata = true;
    };
    auto d = std::make_shared<Durum>();
    // The order preparer is taken from the grid here but run inside the worker, on the fetched
    // table.
    d->siraHazirla = cxGrid1DBTableView1->siraHazirlayici();
    d->klon = m_ana.baglanti().Clone();
    d->bilgi.Kopyala(m_ana.bilgi());
    d->metin = metin;

    StartAsync([d] {
        d->hata = StokListesiAl(*d->klon, d->bilgi, d->metin, d->stok);
        // The cloned connection is released as soon as the call returns, before the order is
        // prepared.
        d->klon.reset();
        if (!d->hata && d->siraHazirla)
            d->sira = d->siraHazirla(d->stok);
    })
        ->Await(
            [this, d] {
                QLineEdit* kutu = m_araedit;
                if (kutu)
                    kutu->setEnabled(true);
                Izgara* g = cxGrid1DBTableView1;
                // On failure the grid is emptied but keeps its columns; on success the table and
                // its prepared order move into the grid.
                if (d->hata)
                    g->yukle(bosKopya(g->tablo()));
                else
                    g->yukle(std::move(d->stok), std::move(d->sira));
                // Only a search that was answered can have found nothing.
                g->setBosMetin(d->hata ? QString() : kBulunamadi);
                g->setAyrik(false);
                if (kutu) {
                    kutu->selectAll();
                    kutu->setFocus();
                }
                if (MesgulGostergesi* gosterge = m_ana.gosterge(QStringLiteral("gifstokara"))) {
                    gosterge->durdur();
                    gosterge->hide();
                }
                // The flag is cleared only after the grid is reattached, and a layout refused
                // during the search is started again through the timer.
                m_aramaSuruyor = false;
                if (m_yerlesimBekliyor)
                    m_yerlesimZamani->start();
                if (!d->hata) {
                    // The caption puts the row count in front, e.g. 37 rows give "37=Stok
                    // Listesi".
                    basligiYaz(QString::number(g->tablo().satirSayisi()) + QStringLiteral("=Stok Listesi"));
                } else {
                    BaglantiHatasiGoster();
                    basligiYaz(kBaslik);
                }
                // hata is true for a failed search.
                emit aramaBitti(d->hata);
            },
            this);
}

bool StokListesi::StokListesiAl(Baglanti& klon, const TSonucBilgisi& bilgi, const QString& metin, SonucTablosu& stok)
{
    return arkaPlandaCagir(klon, [&](TServerMethods1Client& proxy) {
        // The call takes its own session copy as a unique_ptr, so a fresh copy of bilgi is made
        // for it.
        auto kopya = std::make_unique<TSonucBilgisi>();
        kopya->Kopyala(bilgi);
        SonucTablosu t = proxy.StokAraGetir(metin, std::move(kopya));
        // An answer without the discount columns is not a stock list.
        if (t.sutunBul(u"IND1") < 0)
            throw UzakHata(tel::kSunucuHatasi, QStringLiteral("Arama sonucunda IND1 alanı yok"));
        // Numbers are formatted before the move, so stok only ever receives a formatted table.
        SayiFormatla(t);
        stok = std::move(t);
    });
}

void StokListesi::SpeedButton1Click()
{
    QLineEdit* araedit = m_araedit;
    if (!araedit || !araedit->isEnabled() || m_aramaSuruyor)
        return;
    // A table with columns (from an earlier search) is replaced by its empty copy and the caption
    // reset; before any search there is nothing to empty and the caption is left alone.
    if (stok().sutunSayisi() > 0) {
        cxGrid1DBTableView1->yukle(bosKopya(stok()));
        basligiYaz(kBaslik);
    }
    // Clearing the not-found text means the emptied list shows no message.
    cxGrid1DBTableView1->setBosMetin(QString());
    sekmeyiAc();
    cxGrid1DBTableView1->filtreleriTemizle();
    araedit->clear();
    araedit->selectAll();
    araedit->setFocus();
}

void StokListesi::CariDegisti()
{
    // The emptied table keeps its columns, and the caption shows a count of zero in the same form
    // as after a search.
    cxGrid1DBTableView1->yukle(bosKopya(stok()));
    cxGrid1DBTableView1->setBosMetin(QString());
    basligiYaz(QStringLiteral("0=Stok Listesi"));
    sekmeyiAc();
    aramaKutusunuOdakla();
}

// ---------------------------------------------------------------------------------------
// Grid

void StokListesi::cxGrid1DBTableView1DblClick()
{
    if (m_aramaSuruyor)
        return;
    const int satir = cxGrid1DBTableView1->odakSatiri();
    // A negative odakSatiri means no row is focused, and nothing opens.
    if (satir < 0)
        return;
    const SonucTablosu& t = stok();
    const qint64 stokno = t.tamsayi(satir, u"STOK_STOKNO");

    // The basket decides, once it is fresh: a line of this item is changed, otherwise a new
    // one is added. The list may have been searched again meanwhile, so the item is looked up
    // by its number when the decision comes.
    QPointer<StokListesi> liste(this);
    // QPointer covers the page being destroyed before the basket decides. The first row in the
    // current table with the same STOK_STOKNO is added; if that table no longer has the item,
    // nothing happens.
    SepettekiniDuzenleYaDaEkle(m_ana, stokno, [liste, stokno] {
        if (!liste)
            return;
        const SonucTablosu& guncel = liste->stok();
        for (int r = 0; r < guncel.satirSayisi(); ++r) {
            if (guncel.tamsayi(r, u"STOK_STOKNO") == stokno) {
                StokSepeteEkle(liste->m_ana, guncel, r);
                return;
            }
        }
    });
}

void StokListesi::S3Click()
{
    const int satir = cxGrid1DBTableView1->odakSatiri();
    HesapHizmeti* hesap = m_ana.hizmet<HesapHizmeti>();
    // With no focused row or no HesapHizmeti registered, nothing happens; the stock number is
    // narrowed to int for the call.
    if (satir < 0 || !hesap)
        return;
    hesap->siparisHareketleriniGoster(static_cast<int>(stok().tamsayi(satir, u"STOK_STOKNO")));
}

QStringList StokListesi::fiyatBilgisiSatirlari(const SonucTablosu& stok, int satir)
{
    // Out-of-range rows, e.g. -1 or satirSayisi(), give no lines, so the cell drawer paints
    // nothing.
    if (satir < 0 || satir >= stok.satirSayisi())
        return {};
    auto F = [](double x) { return SayiBicimle(x, QString::fromLatin1(kParaBicimi)); };
    QStringList s;
    s << QStringLiteral("Liste Fiyatı: ") + F(stok.ondalik(satir, u"LISTEFIYAT1"));
    const double kampanya = stok.ondalik(satir, u"KAMPFIYAT");
    // The campaign line appears only for a positive KAMPFIYAT: three lines without it, four with
    // it.
    if (kampanya > 0)
        s << QStringLiteral("Kampanyalı Fiyat: ") + F(kampanya);
    s << QStringLiteral("NetFiyat: ") + F(stok.ondalik(satir, u"NETFIYAT"));
    s << QStringLiteral("KDV li Fiyat: ") + F(stok.ondalik(satir, u"KDVDAHIL"));
    return s;
}

void StokListesi::StokSutunlariAyarla()
{
    QLineEdit* araedit = m_araedit;
    // While a search runs or the box is disabled, the layout is only marked as pending; the end of
    // the search starts the timer again.
    if (m_aramaSuruyor || (araedit && !araedit->isEnabled())) {
        m_yerlesimBekliyor = true;
        return;
    }
    m_yerlesimBekliyor = false;
    Izgara* g = cxGrid1DBTableView1;
    // Strictly greater: a width of 1152 gives the narrow layout and 1153 the wide one.
    const bool genis = pencereGenisligi() > kDarSinir;
    m_genis = genis;
    // Updates stay off for the whole batch of column changes, so the grid repaints once.
    g->setUpdatesEnabled(false);
    // A price column withdrawn from a user (the campaign price for kind 4) stays hidden.
    for (const char16_t* alan : {u"KDVDAHIL", u"NETFIYAT", u"KAMPFIYAT", u"LISTEFIYAT1"})
        g->setSutunGorunur(alan, genis && g->sutunSunulan(alan));
    g->setSutunGorunur(u"FIYATBILGISI", !genis);
    g->setSatirYuksekligi(genis ? 50 : 100);
    // Widths are recomputed from the column weights first. The narrow layout then sets fixed
    // widths for the OEM columns and the price cell, so those fixed widths win.
    g->agirligaGoreBoyutla(30);
    if (!genis) {
        for (const char16_t* alan : {u"OEM1", u"OEM2", u"OEM3"})
            g->setSutunGenisligi(alan, 80);
        g->setSutunGenisligi(u"FIYATBILGISI", 150);
    }
    g->setUpdatesEnabled(true);
}

} // namespace zelvar
