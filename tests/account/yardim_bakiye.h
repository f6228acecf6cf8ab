#pragma once

// Test support for the balances window: balance lines as the server sends them, an order
// footer, and the answers a scripted server gives the balance calls unless a test says more.

#include "remote/kayitlar.h"
#include "yardim_hesap.h"

#include <QByteArray>
#include <QString>

// One balance line with the fields the balances window reads.
struct BakiyeSatiri {
    int idno = 501, sirano = 1, stokharNo = 11, stokno = 1042;
    QString barkod = QStringLiteral("ZV001042"), aciklama = QStringLiteral("FREN BALATASI ÖN"),
            finishkod = QStringLiteral("FK-7"), marka = QStringLiteral("RENAULT"), model = QStringLiteral("CLIO"),
            eldeki = QStringLiteral("17");
    double miktar = 12, kalan = 9.5, teslimedilen = 2.5, birimfiyat = 100, ilkfiyat = 100, ind1 = 10, tutar = 1200,
           indirimtutar = 120;
    int durum = 1;
};
QByteArray bakiyeTablosu(const QList<BakiyeSatiri>& satirlar);

// A marshalled order footer.
QByteArray dipKaydi(const zelvar::TSiparisDipAyrinti& dip);

// The three changes answer 1, the footer an empty record, the list no lines.
void bakiyeCevaplari(HesapSunucusu& sunucu);
