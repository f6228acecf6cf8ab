/*
 * Builds the order lines window: a grid with the order line columns, stock state images and their
 * names, a busy indicator, and the "Excel Kaydet" and "Kapat" buttons. TumSiparisleriGoster fills
 * bilgi, stokno and a cloned connection, then calls uyarla, Getir and Goster in that order and
 * runs the window modally. Getir hands SekmeYukle the server call and a follow-up that re-enables
 * export, refits the columns and emits yuklendi.
 */
#include "tumsiparisler.h"

#include "hesaportak.h"
#include "hesapsutunlari.h"

#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "remote/proxim.h"
#include "widgets/diyalog.h"
#include "widgets/excel.h"
#include "widgets/ikonlar.h"
#include "widgets/izgara.h"
#include "widgets/mesgul.h"
#include "widgets/sekmeyukle.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zelvar
{

Ttumsiparisler::Ttumsiparisler(QWidget* ust) : QDialog(ust)
{
    setObjectName(QStringLiteral("tumsiparisler"));
    setWindowTitle(QStringLiteral("Sipariş Hareketleri"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 4);

    cxGridDBTableView1 = new Izgara(this);
    cxGridDBTableView1->setObjectName(QStringLiteral("cxGridDBTableView1"));
    cxGridDBTableView1->setAccessibleName(QStringLiteral("Sipariş Hareketleri"));
    cxGridDBTableView1->setSutunlar(siparisHareketiSutunlari());
    cxGridDBTableView1->setSatirYuksekligi(40);
    cxGridDBTableView1->setIkonlar(u"DURUM", hesap::durumIkonlari());
    cxGridDBTableView1->setIkonAdlari(u"DURUM", stokDurumAdlari());
    yerlesim->addWidget(cxGridDBTableView1, 1);
    // The columns share the window's width; a figure is never cut.
    Izgara* g = cxGridDBTableView1;
    connect(g, &Izgara::boyutDegisti, g, [g] {
        g->agirligaGoreBoyutla();
        g->sayilariSigdir();
    });

    auto* alt = new QHBoxLayout;
    alt->setContentsMargins(4, 0, 4, 0);
    gifhareket = new MesgulGostergesi(this);
    gifhareket->setObjectName(QStringLiteral("gifhareket"));
    gifhareket->setAccessibleName(QStringLiteral("Yükleniyor"));
    gifhareket->setFixedSize(24, 24);
    gifhareket->hide();
    alt->addWidget(gifhareket);
    alt->addStretch(1);
    Button2 = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Kapat"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    for (QPushButton* b : {Button2, Button1}) {
        b->setAutoDefault(false);
        b->setMinimumSize(120, 36);
        alt->addWidget(b);
    }
    connect(Button1, &QPushButton::clicked, this, &Ttumsiparisler::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Ttumsiparisler::Button2Click);
    yerlesim->addLayout(alt);
}

Ttumsiparisler::~Ttumsiparisler() = default;

void Ttumsiparisler::uyarla(int musteriTipi)
{
    if (musteriTipi == 1 || musteriTipi == 2)
        cxGridDBTableView1->sutunAyarla(u"ELDEKI", true, true);
    if (musteriTipi == 3)
        cxGridDBTableView1->sutunAyarla(u"DURUM", false, false);
}

void Ttumsiparisler::Getir()
{
    // Nothing loads until both bagim and bilgi are set; TumSiparisleriGoster sets them before it
    // calls Getir.
    if (!bagim || !bilgi)
        return;
    m_yukleniyor = true;
    // Export stays off while the grid is loading; sonra turns it back on whether or not the load
    // failed.
    Button2->setEnabled(false);
    SekmeYukleme y;
    y.pencere = this;
    y.izgara = cxGridDBTableView1;
    y.gosterge = gifhareket;
    // The server call captures the account and item numbers by value, not the window, so it reads
    // no member of this object.
    const int carino = bilgi->CARINO();
    const int no = stokno;
    y.cagri = [carino, no](TServerMethods1Client& p) { return p.TumSiparislerVer(carino, no); };
    y.sonra = [this](bool hata) {
        m_yukleniyor = false;
        Button2->setEnabled(true);
        // The columns are refitted to the loaded figures, just as they are on every resize.
        cxGridDBTableView1->agirligaGoreBoyutla();
        cxGridDBTableView1->sayilariSigdir();
        emit yuklendi(hata);
    };
    SekmeYukle(*bagim, std::move(y));
}

void Ttumsiparisler::Goster()
{
    QScreen* ekran = parentWidget() ? parentWidget()->screen() : screen();
    // Without a screen, a 1350 by 652 area is assumed, which places the window at 50,50 with a
    // size of 1250 by 502. Width and height never go below 400 and 300.
    const QRect alan = ekran ? ekran->availableGeometry() : QRect(0, 0, 1350, 652);
    setGeometry(alan.x() + 50, alan.y() + 50, qMax(400, alan.width() - 100), qMax(300, alan.height() - 150));
}

void Ttumsiparisler::Button1Click()
{
    accept();
}

void Ttumsiparisler::Button2Click()
{
    ExcelKaydetSor(*cxGridDBTableView1, this);
}

void TumSiparisleriGoster(QWidget* ust, const Baglanti& bagc, const TSonucBilgisi& bilgi, int stokno)
{
    // The window lives on this stack. DiyalogCalistir returns when it closes, and leaving the
    // function releases the window together with the cloned connection in bagim.
    Ttumsiparisler pencere(ust);
    pencere.bilgi = &bilgi;
    pencere.stokno = stokno;
    pencere.bagim = bagc.Clone();
    pencere.uyarla(bilgi.MusteriTipi());
    pencere.Getir();
    pencere.Goster();
    DiyalogCalistir(pencere);
}

} // namespace zelvar
