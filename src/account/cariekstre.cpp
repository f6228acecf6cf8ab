/*
 * Runs the "Cari Ekstre" tab. The grid offers a context menu and a double-click, both of which
 * open the document behind the focused movement. The statement loads in the background, and the
 * running balance is written into the loaded table before the grid receives it. m_yukleniyor and
 * m_tekrarYukle merge load requests, so one asked for during a load runs once after it ends. The
 * detail fetches run on the interface thread over the main connection, and each one records in
 * m_sonBaglantiHatasi whether the connection guard failed.
 */
#include "cariekstre.h"

#include "ayrinti_fatura.h"
#include "ayrinti_tahsilat.h"
#include "hesaportak.h"
#include "sutunlar.h"

#include "remote/baglanti.h"
#include "remote/para.h"
#include "remote/proxim.h"
#include "remote/sayibicimi.h"
#include "widgets/anabaglam.h"
#include "widgets/baglantikontrol.h"
#include "widgets/diyalog.h"
#include "widgets/izgara.h"
#include "widgets/sekmeyukle.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

namespace zelvar
{

int EvrakTuru(const QString& turAdi)
{
    if (turAdi == QLatin1String("Tediye") || turAdi == QLatin1String("Tahsilat"))
        return 1;
    if (turAdi.contains(QLatin1String("Fatura"), Qt::CaseSensitive))
        return 2;
    return 0;
}

void BakiyeHesapla(SonucTablosu& ekstre)
{
    const int borc = ekstre.sutunBul(u"BORC");
    const int alacak = ekstre.sutunBul(u"ALACAK");
    const int bakiye = ekstre.sutunBul(u"BAKIYE");
    const int d = ekstre.sutunBul(u"D");
    if (borc < 0 || alacak < 0 || bakiye < 0 || d < 0)
        return;
    // Kept to the cent after every movement: amounts that cancel out leave exactly 0, never a
    // remainder of the binary fractions that would show as a debt of 0,00.
    double r = 0;
    for (int i = 0; i < ekstre.satirSayisi(); ++i) {
        // Example: a row with BORC 100 and ALACAK 30 gives r = 70 and D "B"; a next row with BORC
        // 0 and ALACAK 70 gives r = 0 and D " ".
        r = Yuvarla(r + (ekstre.ondalik(i, borc) - ekstre.ondalik(i, alacak)));
        ekstre.yaz(i, bakiye, r);
        ekstre.yaz(i, d, r > 0 ? QStringLiteral("B") : r < 0 ? QStringLiteral("A") : QStringLiteral(" "));
    }
}

CariEkstre::CariEkstre(AnaBaglam& ana, QWidget* ust) : QWidget(ust), m_ana(ana)
{
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    cxGrid5 = new Izgara(this);
    cxGrid5->setObjectName(QStringLiteral("cxGrid5"));
    cxGrid5->setAccessibleName(QStringLiteral("Cari ekstre"));
    cxGrid5->setSutunlar(ekstreSutunlari());
    cxGrid5->setSatirYuksekligi(40);
    // The running balance reads top to bottom in the server's order: no sorting by header.
    cxGrid5->gorunum()->setSortingEnabled(false);
    cxGrid5->gorunum()->horizontalHeader()->setSortIndicatorShown(false);
    yerlesim->addWidget(cxGrid5);

    popekstre = new QMenu(this);
    popekstre->setObjectName(QStringLiteral("popekstre"));
    H1 = popekstre->addAction(QStringLiteral("Hareket İncele"), this, &CariEkstre::H1Click);
    H1->setObjectName(QStringLiteral("H1"));
    cxGrid5->setBaglamMenusu(popekstre);
    connect(cxGrid5, &Izgara::satirCiftTiklandi, this, [this] { H1Click(); });
    // Queued: when the grid hears of its new size its view has not taken it yet.
    connect(
        cxGrid5, &Izgara::boyutDegisti, this,
        [this] {
            // While the grid is ayrik the columns are not refitted; H1Click also does nothing in
            // that state.
            if (!cxGrid5->ayrik())
                hesap::sigdirVePaylastir(*cxGrid5);
        },
        Qt::QueuedConnection);
}

void CariEkstre::sekmeGosterildi()
{
    m_gosteriliyor = true;
    sccariekstreShow();
}

void CariEkstre::cariDegisti()
{
    // Emptying the grid first keeps the previous account's movements from showing; a hidden tab
    // reloads on its next sekmeGosterildi.
    cxGrid5->yukle(SonucTablosu());
    if (m_gosteriliyor)
        sccariekstreShow();
}

void CariEkstre::sccariekstreShow()
{
    // The flag is a plain bool, so any number of requests during one load collapse into a single
    // rerun.
    if (m_yukleniyor) {
        m_tekrarYukle = true;
        return;
    }
    m_yukleniyor = true;
    SekmeYukleme y;
    y.pencere = this;
    y.izgara = cxGrid5;
    y.gosterge = m_ana.gosterge(QStringLiteral("gifekstre"));
    const int carino = m_ana.bilgi().CARINO();
    // The balance is worked out on the load's own table before the grid gets it.
    y.cagri = [carino](TServerMethods1Client& p) {
        SonucTablosu t = p.CariEkstreVer(carino);
        BakiyeHesapla(t);
        return t;
    };
    y.sonra = [this](bool hata) { yuklemeSonu(hata); };
    SekmeYukle(m_ana.baglanti(), std::move(y));
}

void CariEkstre::yuklemeSonu(bool hata)
{
    // The busy flag is cleared before the rerun check, so sccariekstreShow starts a new load
    // instead of only setting m_tekrarYukle again.
    m_yukleniyor = false;
    hesap::sigdirVePaylastir(*cxGrid5);
    emit yuklemeBitti(hata);
    if (m_tekrarYukle) {
        m_tekrarYukle = false;
        sccariekstreShow();
    }
}

void CariEkstre::H1Click()
{
    const int satir = cxGrid5->odakSatiri();
    if (satir < 0 || cxGrid5->ayrik())
        return;
    const SonucTablosu& t = cxGrid5->tablo();
    const QString tur = t.metin(satir, u"TURADI");
    // IDNO is read as an integer and narrowed to int for the detail calls.
    const int idno = static_cast<int>(t.tamsayi(satir, u"IDNO"));
    switch (EvrakTuru(tur)) {
    case 2:
        FaturaGoster(idno);
        break;
    case 1:
        TahsilatGoster(idno);
        break;
    default:
        break;
    }
}

void CariEkstre::FaturaGoster(int idno)
{
    Tayrinti_fatura pencere(m_ana.anaPencere());
    // Totals are skipped only when the line fetch failed at the connection guard; if it threw
    // instead, the totals are still tried.
    if (FaturaSatirlariGetir(pencere, idno) || !m_sonBaglantiHatasi)
        FaturaToplamlariGetir(pencere, idno);
    pencere.EnIyile();
    DiyalogCalistir(pencere);
}

void CariEkstre::TahsilatGoster(int idno)
{
    Tayrinti_tahsilat pencere(m_ana.anaPencere());
    int sirano = 0;
    // On any failure sirano stays 0, and the window is still shown with that value.
    TahsilatSatirlariGetir(pencere, idno, sirano);
    pencere.EnIyile();
    pencere.setSirano(sirano);
    pencere.con = &m_ana.baglanti();
    DiyalogCalistir(pencere);
}

bool CariEkstre::FaturaSatirlariGetir(Tayrinti_fatura& pencere, int idno)
{
    Baglanti& bagc = m_ana.baglanti();
    // Each detail fetch overwrites this flag, so it reflects only the most recent guard check.
    m_sonBaglantiHatasi = !BaglantiKontrol(bagc, 1);
    if (m_sonBaglantiHatasi)
        return false;
    try {
        // These locals are destroyed when the try block is left, also on a throw, so their cleanup
        // runs before the error is reported.
        hesap::Kapatici kapat(bagc);
        hesap::BeklemeImleci bekle;
        TServerMethods1Client p(bagc);
        SonucTablosu t = p.FaturaGetir(m_ana.bilgi().CARINO(), idno);
        SayiFormatla(t);
        pencere.faturaYukle(std::move(t));
    } catch (const std::exception& e) {
        hesap::hataBildir(e);
        return false;
    }
    return true;
}

bool CariEkstre::FaturaToplamlariGetir(Tayrinti_fatura& pencere, int idno)
{
    Baglanti& bagc = m_ana.baglanti();
    m_sonBaglantiHatasi = !BaglantiKontrol(bagc, 1);
    if (m_sonBaglantiHatasi)
        return false;
    try {
        hesap::Kapatici kapat(bagc);
        hesap::BeklemeImleci bekle;
        TServerMethods1Client p(bagc);
        pencere.altYukle(p.FaturaAltGetir(idno));
    } catch (const std::exception& e) {
        hesap::hataBildir(e);
        return false;
    }
    return true;
}

bool CariEkstre::TahsilatSatirlariGetir(Tayrinti_tahsilat& pencere, int idno, int& sirano)
{
    sirano = 0;
    Baglanti& bagc = m_ana.baglanti();
    m_sonBaglantiHatasi = !BaglantiKontrol(bagc, 1);
    if (m_sonBaglantiHatasi)
        return false;
    try {
        hesap::Kapatici kapat(bagc);
        hesap::BeklemeImleci bekle;
        TServerMethods1Client p(bagc);
        SonucTablosu t = p.Tahsilat(idno);
        // sirano is assigned only after both calls and the formatting succeed, so a throw leaves
        // it at 0.
        const int n = p.SanalposSiranoVer(idno);
        SayiFormatla(t);
        pencere.tahYukle(std::move(t));
        sirano = n;
    } catch (const std::exception& e) {
        hesap::hataBildir(e);
        return false;
    }
    return true;
}

} // namespace zelvar
