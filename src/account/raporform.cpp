/*
 * Builds the reports dialog: a bar with two date boxes, a show button, a busy indicator and an
 * Excel button, above a tab widget that holds one report grid per tab. Pressing show reads which
 * tab is active and runs that tab's server report on a worker thread, over a clone of the window's
 * connection. Back on the interface thread it loads the grid, sizes its columns and emits
 * gosterBitti. bag and sbilgi must be set first; the button does nothing while either is null or
 * while a run is active. RaporlariGoster builds the dialog on the stack, gives it its own
 * connection clone and runs it modally.
 */
#include "raporform.h"

#include "hesaportak.h"
#include "hesapsutunlari.h"

#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "remote/proxim.h"
#include "remote/sayibicimi.h"
#include "remote/tel.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/diyalog.h"
#include "widgets/excel.h"
#include "widgets/izgara.h"
#include "widgets/mesaj.h"
#include "widgets/mesgul.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelvar
{

double oleGunu(const QDate& tarih)
{
    // Counts days from 30 December 1899. For example, 31 December 1899 gives 1 and 1 January 1900
    // gives 2; earlier dates give negative counts.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(tarih));
}

namespace
{

// Both boxes start at today, so a first show covers a single day, with t1 equal to t2.
QDateEdit* tarihKutusu(const char* ad, const QString& erisim, QWidget* ust)
{
    auto* t = new QDateEdit(ust);
    t->setObjectName(QString::fromLatin1(ad));
    t->setAccessibleName(erisim);
    t->setCalendarPopup(true);
    t->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    t->setDateTime(QDateTime::currentDateTime());
    t->setMinimumWidth(130);
    return t;
}

// Every resize of the grid spreads the columns again by weight and refits the numbers. The grid
// itself is the connection's context, so the link ends when the grid is destroyed.
Izgara* raporIzgarasi(const char* ad, const QList<SutunTanimi>& sutunlar, QWidget* ust)
{
    auto* g = new Izgara(ust);
    g->setObjectName(QString::fromLatin1(ad));
    g->setSutunlar(sutunlar);
    g->setSatirYuksekligi(30);
    QObject::connect(g, &Izgara::boyutDegisti, g, [g] {
        g->agirligaGoreBoyutla();
        g->sayilariSigdir();
    });
    return g;
}

// The new grid is written through the izgara reference into the caller's pointer. This is how the
// constructor fills siparis and stok.
QWidget* sekmeSayfasi(const char* ad, Izgara*& izgara, const char* izgaraAdi, const QList<SutunTanimi>& sutunlar,
                      QWidget* ust)
{
    auto* s = new QWidget(ust);
    s->setObjectName(QString::fromLatin1(ad));
    auto* l = new QVBoxLayout(s);
    l->setContentsMargins(0, 0, 0, 0);
    izgara = raporIzgarasi(izgaraAdi, sutunlar, s);
    l->addWidget(izgara);
    return s;
}

} // namespace

Traporform::Traporform(QWidget* ust) : QDialog(ust)
{
    setObjectName(QStringLiteral("raporform"));
    setWindowTitle(QStringLiteral("Raporlar"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(4, 4, 4, 4);

    auto* cubuk = new QHBoxLayout;
    auto* baslik = new QLabel(QStringLiteral("Tarihler"), this);
    QFont f = baslik->font();
    f.setBold(true);
    baslik->setFont(f);
    tarih1 = tarihKutusu("tarih1", QStringLiteral("Başlangıç tarihi"), this);
    tarih2 = tarihKutusu("tarih2", QStringLiteral("Bitiş tarihi"), this);
    Button1 = new QPushButton(QStringLiteral("Göster"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Turning auto-default off keeps Enter in a date box from pressing either button.
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setMinimumSize(110, 32);
    }
    // Stays hidden until a run starts; Button1Click shows it and hides it again when the run ends.
    gifrapor = new MesgulGostergesi(this);
    gifrapor->setObjectName(QStringLiteral("gifrapor"));
    gifrapor->setAccessibleName(QStringLiteral("Yükleniyor"));
    gifrapor->setFixedSize(24, 24);
    gifrapor->hide();
    cubuk->addWidget(baslik);
    cubuk->addWidget(tarih1);
    cubuk->addWidget(tarih2);
    cubuk->addWidget(Button1);
    cubuk->addWidget(gifrapor);
    cubuk->addStretch(1);
    cubuk->addWidget(Button2);
    yerlesim->addLayout(cubuk);
    connect(Button1, &QPushButton::clicked, this, &Traporform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Traporform::Button2Click);

    sekmeler = new QTabWidget(this);
    sekmeler->setObjectName(QStringLiteral("PageControl1"));
    tabsiparis = sekmeSayfasi("tabsiparis", siparis, "cxGridsiparis", alinanSiparisSutunlari(), sekmeler);
    tabstok = sekmeSayfasi("tabstok", stok, "cxGridstok", satilanStokSutunlari(), sekmeler);
    sekmeler->addTab(tabsiparis, QStringLiteral("Alınan Siparişler"));
    sekmeler->addTab(tabstok, QStringLiteral("Satılan Stoklar"));
    yerlesim->addWidget(sekmeler, 1);

    // One line per salesperson, its footer under it; on the items the user may group.
    siparis->setGrupAlani(u"SATICIADI");
    siparis->setAccessibleName(QStringLiteral("Alınan Siparişler"));
    stok->setGruplamaSunulan(true);
    stok->setAccessibleName(QStringLiteral("Satılan Stoklar"));
}

Traporform::~Traporform() = default;

// Returns at once while a run is active or before bag and sbilgi are set.
void Traporform::Button1Click()
{
    if (m_calisiyor || !bag || !sbilgi)
        return;
    // The report is chosen from the tab active at the press. hedef is captured, so switching tabs
    // during the run does not change which grid receives the rows.
    const bool siparisler = sekmeler->currentWidget() == tabsiparis;
    Izgara* hedef = siparisler ? siparis : stok;

    // Shared through a shared_ptr by the worker and the completion, so it lives until the last of
    // them is done.
    struct Durum {
        std::unique_ptr<Baglanti> klon;
        std::unique_ptr<TSonucBilgisi> bilgi;
        SonucTablosu tablo;
        bool baglanamadi = false;
        QString hata;
    };
    auto d = std::make_shared<Durum>();
    d->klon = bag->Clone();
    // A copy of the session record, because the record is moved into the server call.
    d->bilgi = kopyasi(*sbilgi);
    // The dates are read here, on the interface thread, before the worker starts.
    const double t1 = oleGunu(tarih1->date());
    const double t2 = oleGunu(tarih2->date());

    // The flag and the disabled button together keep a second run from starting.
    m_calisiyor = true;
    Button1->setEnabled(false);
    gifrapor->show();
    gifrapor->baslat();
    StartAsync([d, siparisler, t1, t2] {
        Baglanti& b = *d->klon;
        try {
            // If no connection can be made, only baglanamadi is set. No message is shown, and the
            // grid keeps its rows.
            if (!BaglantiKontrol(b, 0)) {
                d->baglanamadi = true;
            } else {
                {
                    // The proxy lives only for the call.
                    TServerMethods1Client p(b);
                    d->tablo = siparisler ? p.RaporAlinanSiparisler(std::move(d->bilgi), t1, t2)
                                          : p.RaporEnCokSatilanStoklar(std::move(d->bilgi), t1, t2);
                }
                // Runs on the worker, before the table reaches the grid.
                SayiFormatla(d->tablo);
            }
        } catch (const UzakHata& h) {
            // A lost connection is as silent as one that could not be opened.
            if (h.sinif() == tel::kBaglantiHatasi)
                d->baglanamadi = true;
            else
                d->hata = h.mesaj();
        } catch (const std::exception& e) {
            // Any other exception's text becomes the error shown after the run.
            d->hata = QString::fromUtf8(e.what());
        }
        // The clone is closed and released on the worker in every outcome, so the completion never
        // touches it.
        b.Close();
        d->klon.reset();
    })
        ->Await(
            [this, d, hedef, siparisler] {
                m_calisiyor = false;
                Button1->setEnabled(true);
                gifrapor->durdur();
                gifrapor->hide();
                // New rows are loaded only when a connection was made and no error came. Otherwise
                // the grid keeps what it showed.
                const bool yeni = !d->baglanamadi && d->hata.isEmpty();
                if (yeni) {
                    hedef->yukle(std::move(d->tablo));
                    hedef->agirligaGoreBoyutla();
                    hedef->sayilariSigdir();
                    // The orders grid collapses its groups, leaving one line per salesperson; the
                    // stock grid focuses its first row.
                    if (siparisler)
                        hedef->gruplariDaralt();
                    else
                        hedef->odakla(0);
                }
                // Emitted in every outcome, and before any error box opens.
                emit gosterBitti(hedef, yeni);
                // A message appears only for an error; connection failures stay silent.
                if (!d->hata.isEmpty())
                    MesajGoster(d->hata, MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
            },
            this);
}

void Traporform::Button2Click()
{
    // Saves whichever tab's grid is active at the click.
    ExcelKaydetSor(sekmeler->currentWidget() == tabsiparis ? *siparis : *stok, this);
}

void RaporlariGoster(QWidget* ust, const Baglanti& bagc, const TSonucBilgisi& bilgi)
{
    // The dialog is destroyed when DiyalogCalistir returns. That is why sbilgi may point at the
    // caller's record.
    Traporform pencere(ust);
    // The dialog works over its own clone, so the caller's connection is not used by the reports.
    pencere.bag = bagc.Clone();
    pencere.sbilgi = &bilgi;
    // Maximised; the whole screen also where no window manager does it.
    if (const QScreen* ekran = ust ? ust->screen() : pencere.screen())
        pencere.setGeometry(ekran->availableGeometry());
    pencere.setWindowState(Qt::WindowMaximized);
    DiyalogCalistir(pencere);
}

} // namespace zelvar
