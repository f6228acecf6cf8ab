/*
 * A tab that lists the signed-in dealer's previous orders in a grid, with a context menu to
 * inspect or reorder an order and to open the balances or the order history. soncekiShow starts a
 * load through SekmeYukle and yuklemeSonu ends it; m_yukleniyor and m_tekrarYukle keep one load at
 * a time and repeat once for requests made meanwhile. Inspecting fetches the order lines and then
 * the footer into a Tayrinti_siparis, each after a connection check and under the Kapatici and
 * BeklemeImleci guards.
 */
#include "oncekisiparisler.h"

#include "ayrinti_siparis.h"
#include "hesaportak.h"
#include "sutunlar.h"
#include "tekrarsiparis.h"

#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "remote/sayibicimi.h"
#include "widgets/anabaglam.h"
#include "widgets/baglantikontrol.h"
#include "widgets/diyalog.h"
#include "widgets/hizmetler.h"
#include "widgets/izgara.h"
#include "widgets/sekmeyukle.h"

#include <QMenu>
#include <QVBoxLayout>

namespace zelvar
{

OncekiSiparisler::OncekiSiparisler(AnaBaglam& ana, QWidget* ust) : QWidget(ust), m_ana(ana)
{
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    cxGrid3 = new Izgara(this);
    cxGrid3->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3->setAccessibleName(QStringLiteral("Önceki siparişler"));
    cxGrid3->setSutunlar(oncekiSiparisSutunlari());
    cxGrid3->setSatirYuksekligi(40);
    cxGrid3->setAltBilgiGorunur(true);
    // This grid marks its selection with the header colours.
    cxGrid3->setSecimRenkleri(QColor(0, 64, 128), Qt::white);
    yerlesim->addWidget(cxGrid3);

    poponceki = new QMenu(this);
    poponceki->setObjectName(QStringLiteral("poponceki"));
    S1 = poponceki->addAction(QStringLiteral("Siparişi İncele"), this, &OncekiSiparisler::S1Click);
    S1->setObjectName(QStringLiteral("S1"));
    TekrarSiparis1 =
        poponceki->addAction(QStringLiteral("Tekrar Sipariş Ver"), this, &OncekiSiparisler::TekrarSiparis1Click);
    TekrarSiparis1->setObjectName(QStringLiteral("TekrarSiparis1"));
    poponceki->addSeparator();
    SipariBakiyeleriniz1 = poponceki->addAction(QStringLiteral("Sipariş Bakiyeleriniz"), this,
                                                &OncekiSiparisler::SipariBakiyeleriniz1Click);
    SipariBakiyeleriniz1->setObjectName(QStringLiteral("SipariBakiyeleriniz1"));
    poponceki->addSeparator();
    T1 = poponceki->addAction(QStringLiteral("Tüm Siparişler"), this, &OncekiSiparisler::T1Click);
    T1->setObjectName(QStringLiteral("T1"));
    cxGrid3->setBaglamMenusu(poponceki);
    // A double-click does what Siparişi İncele does.
    connect(cxGrid3, &Izgara::satirCiftTiklandi, this, [this] { S1Click(); });
}

void OncekiSiparisler::sekmeGosterildi()
{
    m_gosteriliyor = true;
    soncekiShow();
}

void OncekiSiparisler::cariDegisti()
{
    // Another dealer's orders never stay on screen: the list empties, and reloads when shown.
    cxGrid3->yukle(SonucTablosu());
    // Only a tab that has been shown reloads; otherwise the empty list waits for sekmeGosterildi.
    if (m_gosteriliyor)
        soncekiShow();
}

void OncekiSiparisler::soncekiShow()
{
    // A request made during a load does not start one; it marks one more load for yuklemeSonu, so
    // any number of requests during a load lead to a single reload.
    if (m_yukleniyor) {
        m_tekrarYukle = true;
        return;
    }
    m_yukleniyor = true;
    SekmeYukleme y;
    y.pencere = this;
    y.izgara = cxGrid3;
    y.gosterge = m_ana.gosterge(QStringLiteral("gifoncekiler"));
    // The dealer number is read now and captured by value, so a dealer change during the load is
    // picked up by the repeat load.
    const int carino = m_ana.bilgi().CARINO();
    y.cagri = [carino](TServerMethods1Client& p) { return p.OncekiSiparisler(carino); };
    y.sonra = [this](bool hata) { yuklemeSonu(hata); };
    SekmeYukle(m_ana.baglanti(), std::move(y));
}

void OncekiSiparisler::yuklemeSonu(bool hata)
{
    // Cleared first, so the repeat below and any slot on yuklemeBitti can start a new load.
    m_yukleniyor = false;
    cxGrid3->enIyiSigdir();
    // Set after the best fit, so the two note columns stay 200 pixels whatever their text.
    cxGrid3->setSutunGenisligi(u"VERENINNOTU", 200);
    cxGrid3->setSutunGenisligi(u"ALANNOTU", 200);
    emit yuklemeBitti(hata);
    if (m_tekrarYukle) {
        m_tekrarYukle = false;
        soncekiShow();
    }
}

int OncekiSiparisler::odakSiparisi() const
{
    const int satir = cxGrid3->odakSatiri();
    // 0 stands for no order: no row has focus, or the grid reports ayrik().
    if (satir < 0 || cxGrid3->ayrik())
        return 0;
    return static_cast<int>(cxGrid3->tablo().tamsayi(satir, u"IDNO"));
}

void OncekiSiparisler::S1Click()
{
    const int idno = odakSiparisi();
    if (idno <= 0)
        return;
    // The window lives on the stack until DiyalogCalistir returns; its reorder action hands the
    // order number to TekrarSiparisVer.
    Tayrinti_siparis pencere(m_ana.anaPencere());
    pencere.setSiparis(idno, [this](int n) { TekrarSiparisVer(m_ana, n); });
    // When the connection fails for the lines, the footer is not tried again: the window opens
    // empty after one message.
    if (SiparisAyrintisiGetir(pencere, idno) || !m_sonBaglantiHatasi)
        SiparisDipGetir(pencere, idno);
    // Runs whatever was loaded. The footer above is still requested after a server error on the
    // lines; only a failed connection check skips it.
    pencere.SepetHesapla();
    DiyalogCalistir(pencere);
}

bool OncekiSiparisler::SiparisAyrintisiGetir(Tayrinti_siparis& pencere, int idno)
{
    Baglanti& bagc = m_ana.baglanti();
    // The result is kept for S1Click, which skips the footer after a failed check.
    m_sonBaglantiHatasi = !BaglantiKontrol(bagc, 1);
    if (m_sonBaglantiHatasi)
        return false;
    try {
        // The guards are destroyed in reverse order of declaration: the cursor is restored first,
        // then the connection is closed, and both happen before the catch block runs. An error
        // message therefore appears with the normal cursor and a closed connection.
        hesap::Kapatici kapat(bagc);
        hesap::BeklemeImleci bekle;
        TServerMethods1Client p(bagc);
        SonucTablosu t = p.SiparisAyrintisi2(m_ana.bilgi().CARINO(), idno);
        // Numbers are formatted before the table moves into the window.
        SayiFormatla(t);
        pencere.sepetYukle(std::move(t));
    } catch (const std::exception& e) {
        hesap::hataBildir(e);
        return false;
    }
    return true;
}

// Fills the window's footer from the server; a null answer leaves the footer as it was. Returns
// false after a failed connection check or a server error.
bool OncekiSiparisler::SiparisDipGetir(Tayrinti_siparis& pencere, int idno)
{
    Baglanti& bagc = m_ana.baglanti();
    m_sonBaglantiHatasi = !BaglantiKontrol(bagc, 1);
    if (m_sonBaglantiHatasi)
        return false;
    try {
        hesap::Kapatici kapat(bagc);
        hesap::BeklemeImleci bekle;
        TServerMethods1Client p(bagc);
        // The footer is asked for with account 0.
        if (const TSiparisDipAyrinti* d = p.SiparisAytintisiDip(0, idno))
            pencere.asagi().Kopyala(*d);
    } catch (const std::exception& e) {
        hesap::hataBildir(e);
        return false;
    }
    return true;
}

void OncekiSiparisler::SipariBakiyeleriniz1Click()
{
    // Without a registered HesapHizmeti this does nothing.
    if (HesapHizmeti* h = m_ana.hizmet<HesapHizmeti>())
        h->bakiyeleriGoster();
}

void OncekiSiparisler::T1Click()
{
    if (HesapHizmeti* h = m_ana.hizmet<HesapHizmeti>())
        h->siparisHareketleriniGoster(0);
}

void OncekiSiparisler::TekrarSiparis1Click()
{
    // The focused order number is passed on exactly as odakSiparisi gives it, 0 included.
    TekrarSiparisVer(m_ana, odakSiparisi());
}

} // namespace zelvar
