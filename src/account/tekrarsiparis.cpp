/*
 * Reorders a past order into the basket and reports the result. TekrarSiparisVer asks, checks the
 * connection, calls the server, refreshes the basket, then shows the text that TekrarSiparisSonucu
 * builds from the returned table.
 */
#include "tekrarsiparis.h"

#include "hesaportak.h"

#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "remote/proxim.h"
#include "widgets/anabaglam.h"
#include "widgets/baglantikontrol.h"
#include "widgets/hizmetler.h"
#include "widgets/mesaj.h"

#include <QStringList>

namespace zelvar
{

QString TekrarSiparisSonucu(const SonucTablosu& sonuc)
{
    // An empty table gets its own message.
    if (sonuc.bosMu())
        return QStringLiteral("Bu siparişte sepete eklenecek satır yok.");
    int eklenen = 0;
    QStringList kalkanlar;
    // Rows with EKLENDI equal to 1 are counted; each other row is listed by barcode and name. For
    // example, with three rows of which two are added, the text reports 2 lines added and lists
    // one item.
    for (int r = 0; r < sonuc.satirSayisi(); ++r) {
        if (sonuc.tamsayi(r, u"EKLENDI") == 1)
            ++eklenen;
        else
            kalkanlar << QStringLiteral("%1  %2").arg(sonuc.metin(r, u"BARKOD"), sonuc.metin(r, u"STOKADI"));
    }
    QString metin = eklenen > 0 ? QStringLiteral("%1 satır bugünkü fiyatlarıyla sepetinize eklendi.").arg(eklenen)
                                : QStringLiteral("Sepetinize satır eklenmedi.");
    if (!kalkanlar.isEmpty())
        metin += QStringLiteral("\r\n\r\nSatıştan kalktığı için eklenemeyen ürünler:\r\n") +
                 kalkanlar.join(QStringLiteral("\r\n"));
    return metin;
}

bool TekrarSiparisVer(AnaBaglam& ana, int idno)
{
    // A non-positive number returns false without asking.
    if (idno <= 0)
        return false;
    if (MesajGoster(
            QStringLiteral("%1 numaralı siparişin satırları bugünkü fiyatlarla sepetinize eklensin mi ?").arg(idno),
            MesajTuru::Soru, QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::Yes) != QMessageBox::Yes)
        return false;
    Baglanti& bagc = ana.baglanti();
    // Returns false when the main connection cannot be made.
    if (!BaglantiKontrol(bagc, 1))
        return false;
    SonucTablosu sonuc;
    try {
        hesap::Kapatici kapat(bagc);
        hesap::BeklemeImleci bekle;
        TServerMethods1Client p(bagc);
        sonuc = p.TekrarSiparisVer(kopyasi(ana.bilgi()), ana.bilgi().CARINO(), idno);
    } catch (const std::exception& e) {
        // An error is reported and nothing is refreshed.
        hesap::hataBildir(e);
        return false;
    }
    // Without a basket service only the message appears.
    if (SepetHizmeti* sepet = ana.hizmet<SepetHizmeti>())
        sepet->sepetiYenile();
    MesajGoster(TekrarSiparisSonucu(sonuc), MesajTuru::Bilgi, QMessageBox::Ok, 0, QMessageBox::Ok);
    return true;
}

} // namespace zelvar
