// Ticking, changing and deleting the lines of the basket tab.

#include "sepetsayfasi.h"

#include "sepetortak.h"

#include "catalogue/sepeteekle.h"
#include "catalogue/stokayarinti.h"
#include "remote/kayitlar.h"
#include "remote/proxim.h"
#include "remote/tablo.h"
#include "widgets/anabaglam.h"
#include "widgets/baglantikontrol.h"
#include "widgets/diyalog.h"
#include "widgets/izgara.h"
#include "widgets/sayikutusu.h"

#include <QLabel>
#include <QSpinBox>

#include <cmath>

namespace zelvar
{

using sepet::hataBildir;
using sepet::Kapatici;

namespace
{

// The caption of the tick column. Deitir1Click compares the focused column's caption with it to
// choose between toggling and editing.
const QString kSecBasligi = QStringLiteral("Seç");

} // namespace

// Linear search for the first row whose SIRANO equals `sirano`, skipping blank cells. Returns -1
// when the column is missing or nothing matches.
int SepetSayfasi::satirBul(int sirano) const
{
    const SonucTablosu& t = sepet();
    const int s = t.sutunBul(u"SIRANO");
    if (s < 0)
        return -1;
    for (int r = 0; r < t.satirSayisi(); ++r)
        if (!t.bosHucre(r, s) && t.tamsayi(r, s) == sirano)
            return r;
    return -1;
}

// The caption of the grid's focused column, found by a case-insensitive match of field names, with
// the field name used when the caption is empty. Returns empty when nothing is focused or the
// field is not listed.
QString SepetSayfasi::odakSutunBasligi() const
{
    const QString alan = cxGrid2->odakAlani();
    if (alan.isEmpty())
        return {};
    for (const SutunTanimi& t : cxGrid2->sutunlar())
        if (QString::compare(t.alan, alan, Qt::CaseInsensitive) == 0)
            return t.baslik.isEmpty() ? t.alan : t.baslik;
    return {};
}

bool SepetSayfasi::SecimGuncelle(int sirano, int secim)
{
    // Works on a cloned connection, not the main one. The clone is closed after success and after
    // an exception; an exception also shows its message and returns false.
    std::unique_ptr<Baglanti> klon = m_ana.baglanti().Clone();
    try {
        if (!BaglantiKontrol(*klon, 1))
            return false;
        {
            TServerMethods1Client p(*klon);
            p.SepetSecimGuncelle(sirano, secim);
        }
        klon->Close();
        return true;
    } catch (const std::exception& e) {
        klon->Close();
        hataBildir(e);
        return false;
    }
}

// Writes the tick into the local table first so the grid shows it at once, then tells the server.
// Returns false for a missing column or an out-of-range row.
bool SepetSayfasi::isaretYaz(int satir, int deger)
{
    SonucTablosu& t = cxGrid2->model()->tablo();
    const int sec = t.sutunBul(u"SEC");
    const int sira = t.sutunBul(u"SIRANO");
    if (sec < 0 || sira < 0 || satir < 0 || satir >= t.satirSayisi())
        return false;
    // Kept as a QVariant so a blank cell is restored blank.
    const QVariant eski = t.deger(satir, sec);
    t.yaz(satir, sec, deger);
    cxGrid2->model()->satirDegisti(satir);
    if (SecimGuncelle(static_cast<int>(t.tamsayi(satir, sira)), deger))
        return true;
    // The server was not told: the screen keeps showing what the order would really hold.
    t.yaz(satir, sec, eski);
    cxGrid2->model()->satirDegisti(satir);
    return false;
}

// Each row is sent on its own. A row that fails keeps its old tick and the loop goes on. Totals
// are recalculated once at the end, then focus returns to the search box when that service exists.
void SepetSayfasi::tumunuIsaretle(int deger)
{
    for (int r = 0; r < sepet().satirSayisi(); ++r)
        isaretYaz(r, deger);
    SepetToplamHesapla();
    if (AramaHizmeti* arama = m_ana.hizmet<AramaHizmeti>())
        arama->aramaKutusunuOdakla();
}

void SepetSayfasi::Button4Click()
{
    tumunuIsaretle(1);
}

void SepetSayfasi::Button5Click()
{
    tumunuIsaretle(0);
}

void SepetSayfasi::Deitir1Click()
{
    // The line is the row the user sees focused, whatever the sort or filter.
    const int satir = cxGrid2->odakSatiri();
    if (satir < 0)
        return;
    const SonucTablosu& t = sepet();
    const int sira = t.sutunBul(u"SIRANO");
    if (sira < 0)
        return;
    const int sirano = static_cast<int>(t.tamsayi(satir, sira));
    // Any column other than the tick column opens the line's edit dialog.
    if (odakSutunBasligi() != kSecBasligi) {
        SepetSatirDuzenle(sirano);
        return;
    }
    const int sec = t.sutunBul(u"SEC");
    if (sec < 0)
        return;
    // Toggles the tick: 0 becomes 1, and 1 becomes 0. A blank cell counts as ticked, so it becomes
    // 0.
    const bool isaretsiz = !t.bosHucre(satir, sec) && t.ondalik(satir, sec) == 0.0;
    isaretYaz(satir, isaretsiz ? 1 : 0);
    SepetToplamHesapla();
}

void SepetSayfasi::cxGridDBTableView1DblClick()
{
    Deitir1Click();
}

void SepetSayfasi::SatrSil1Click()
{
    const int satir = cxGrid2->odakSatiri();
    if (satir < 0)
        return;
    const SonucTablosu& t = sepet();
    const int sirano = static_cast<int>(t.tamsayi(satir, u"SIRANO"));
    // Read before the question. The server receives the line's SIRANO and "barcode-name" as its
    // description.
    const QString aciklama = t.metin(satir, u"BARKOD") + QLatin1Char('-') + t.metin(satir, u"STOKADI");
    if (MesajGoster(QStringLiteral("Satırı silmek istiyor musunuz "), MesajTuru::Soru,
                    QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::No) != QMessageBox::Yes)
        return;
    // Uses the main connection. Kapatici closes it when the try block ends, on success or
    // exception; a failed BaglantiKontrol returns before that.
    Baglanti& bagc = m_ana.baglanti();
    if (!BaglantiKontrol(bagc, 1))
        return;
    try {
        Kapatici kapat(bagc);
        TServerMethods1Client p(bagc);
        p.SepetSatirSil(kopyasi(m_ana.bilgi()), sirano, aciklama);
    } catch (const std::exception& e) {
        hataBildir(e);
        return;
    }
    // The basket is reloaded and the message shown only after the server call succeeds; after an
    // error, the method returns without reloading.
    SepetGetir();
    MesajGoster(QStringLiteral("Satır silindi !"), MesajTuru::Bilgi, QMessageBox::Ok, 0, QMessageBox::Ok);
}

void SepetSayfasi::HepsiniSil1Click()
{
    // Nothing is asked or sent when TabloDolumu reports no rows in the basket.
    if (!TabloDolumu(sepet()))
        return;
    if (MesajGoster(QStringLiteral("Tüm Sepeti Silmek İstiyor musunuz "), MesajTuru::Soru,
                    QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::No) != QMessageBox::Yes)
        return;
    auto kopya = kopyasi(m_ana.bilgi());
    Baglanti& bagc = m_ana.baglanti();
    if (!BaglantiKontrol(bagc, 1))
        return;
    try {
        Kapatici kapat(bagc);
        TServerMethods1Client p(bagc);
        p.SepetHepsiniSil(std::move(kopya));
        // Shown inside the try, so the connection is still open while the message is on screen; it
        // closes only after the user dismisses it.
        MesajGoster(QStringLiteral("Sepet Silindi !"), MesajTuru::Bilgi, QMessageBox::Ok, 0, QMessageBox::Ok);
    } catch (const std::exception& e) {
        hataBildir(e);
        return;
    }
    SepetGetir();
}

// Has no try of its own: a server exception goes to the caller, as SepetSatirDuzenle expects. The
// basket is reloaded here only when SepetGuncelle2 returns 1.
void SepetSayfasi::SepetSatirGuncelle(int sirano, double miktar, double fiyat)
{
    const int satir = satirBul(sirano);
    if (satir < 0)
        return;
    const SonucTablosu& t = sepet();
    auto kopya = kopyasi(m_ana.bilgi());
    Baglanti& bagc = m_ana.baglanti();
    if (!BaglantiKontrol(bagc, 1))
        return;
    // Declared before `p`, so `p` is destroyed first and the connection is closed after it.
    Kapatici kapat(bagc);
    TServerMethods1Client p(bagc);
    // Only quantity and price come from the dialog; the line's rates go back as they are.
    const int sonuc = p.SepetGuncelle2(
        std::move(kopya), m_ana.bilgi().CARINO(), 0, t.metin(satir, u"BARKOD"), t.metin(satir, u"STOKADI"), miktar,
        std::round(t.ondalik(satir, u"KDV")), fiyat, t.ondalik(satir, u"INDIRIMORANI1"), m_ana.bilgi().Sirano(), sirano,
        t.ondalik(satir, u"INDIRIMORANI2"), t.ondalik(satir, u"INDIRIMORANI3"), t.ondalik(satir, u"INDIRIMORANI4"));
    if (sonuc == 1)
        SepetGetir();
}

void SepetSayfasi::SepetSatirDuzenle(int sirano)
{
    const int satir = satirBul(sirano);
    if (satir < 0)
        return;
    const SonucTablosu& t = sepet();
    Tstokayarinti d(m_ana.anaPencere());
    DiyalogResminiYukle(m_ana, d, static_cast<int>(t.tamsayi(satir, u"STOKNO")));
    d.barkod->setText(t.metin(satir, u"BARKOD"));
    d.adi->setText(t.metin(satir, u"STOKADI"));
    d.marka->setText(t.metin(satir, u"MARKA"));
    d.finishkod->setText(t.metin(satir, u"FINISHKOD"));
    d.model->setText(t.metin(satir, u"MODEL"));
    d.setKdvoran(t.ondalik(satir, u"KDV"));
    d.birimfiyat->setDeger(t.ondalik(satir, u"BIRIMFIYAT"));
    // The spin box holds whole numbers, so MIKTAR is rounded to the nearest one: 2.6 becomes 3.
    const int miktar = static_cast<int>(std::lround(t.ondalik(satir, u"MIKTAR")));
    d.adet->setValue(miktar);
    // The box holds the line's new quantity, not an amount to add: the dialog says what is there.
    d.setSepettekiMiktar(miktar);
    // DURUM is optional; the stock state is set only when the column exists and the cell is
    // filled.
    if (const int durum = t.sutunBul(u"DURUM"); durum >= 0 && !t.bosHucre(satir, durum))
        d.setStokDurumu(static_cast<int>(t.tamsayi(satir, durum)));
    // The line's own rates, read-only, so the dialog's amounts are the line's discounted ones;
    // the change sends the rates of the table whatever the dialog shows.
    d.edindirim1->setDeger(t.ondalik(satir, u"INDIRIMORANI1"));
    d.edindirim2->setDeger(t.ondalik(satir, u"INDIRIMORANI2"));
    d.edindirim3->setDeger(t.ondalik(satir, u"INDIRIMORANI3"));
    d.edindirim4->setDeger(t.ondalik(satir, u"INDIRIMORANI4"));
    d.indirimoran->setText(QStringLiteral("İndirim: %") + t.metin(satir, u"INDIRIMYAZI"));
    // Cancelling leaves the line unchanged on the server and on screen.
    if (DiyalogCalistir(d) != QDialog::Accepted)
        return;
    try {
        // The spin box's whole-number quantity is sent as the new quantity, with the dialog's unit
        // price.
        SepetSatirGuncelle(sirano, d.adet->value(), d.birimfiyat->deger());
    } catch (const std::exception& e) {
        hataBildir(e);
        return;
    }
    SepetGetir();
}

} // namespace zelvar
