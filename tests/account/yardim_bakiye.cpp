/*
 * Builds the server answers that balance tests use. bakiyeTablosu turns BakiyeSatiri values into a
 * columns-and-rows table through tabloJson, and dipKaydi marshals an order footer through
 * JsonYazici. bakiyeCevaplari installs default answers for the balance methods on a HesapSunucusu.
 * isle stores handlers by method name, so a later sonuc or hata for the same method replaces these
 * defaults.
 */
#include "yardim_bakiye.h"

#include "remote/jsonyazici.h"

QByteArray bakiyeTablosu(const QList<BakiyeSatiri>& satirlar)
{
    QList<QJsonArray> r;
    // Each line becomes one row in the same position order as the column list below. Every row
    // gets the same fixed datetime, aciklama fills both STOKADI and ACIKLAMA, and ind1 is repeated
    // as text for INDIRIMYAZI, so ind1 10 gives "10".
    for (const BakiyeSatiri& b : satirlar)
        r << QJsonArray{QStringLiteral("2024-05-06T10:30:00"),
                        b.idno,
                        b.sirano,
                        b.stokharNo,
                        b.stokno,
                        b.barkod,
                        b.aciklama,
                        b.aciklama,
                        b.finishkod,
                        b.marka,
                        b.model,
                        b.miktar,
                        b.kalan,
                        b.teslimedilen,
                        b.birimfiyat,
                        b.ilkfiyat,
                        b.ind1,
                        QStringLiteral("%1").arg(b.ind1),
                        b.tutar,
                        b.indirimtutar,
                        b.eldeki,
                        b.durum};
    // There are 22 columns for the 22 values in each row. Adding a field means adding it at the
    // same position in both lists. ELDEKI is typed "string" because eldeki is text such as "17".
    return tabloJson({{"VERILISTARIHI", "datetime"},
                      {"IDNO", "integer"},
                      {"SIRANO", "integer"},
                      {"STOKHAR_NO", "integer"},
                      {"STOK_STOKNO", "integer"},
                      {"BARKOD", "string"},
                      {"STOKADI", "string"},
                      {"ACIKLAMA", "string"},
                      {"FINISHKOD", "string"},
                      {"MARKA", "string"},
                      {"MODEL", "string"},
                      {"MIKTAR", "float"},
                      {"KALAN", "float"},
                      {"TESLIMEDILEN", "float"},
                      {"BIRIMFIYAT", "float"},
                      {"ILKFIYAT", "float"},
                      {"INDIRIMORANI1", "float"},
                      {"INDIRIMYAZI", "string"},
                      {"TUTAR", "float"},
                      {"INDIRIMTUTAR", "float"},
                      {"ELDEKI", "string"},
                      {"DURUM", "integer"}},
                     r);
}

QByteArray dipKaydi(const zelvar::TSiparisDipAyrinti& dip)
{
    zelvar::JsonYazici y;
    // kayit writes the footer into the writer and al returns the resulting text, so the two calls
    // must come in this order.
    y.kayit(dip);
    return y.al();
}

void bakiyeCevaplari(HesapSunucusu& sunucu)
{
    // The three change methods each answer with the JSON literal 1.
    for (const char* m : {"BakiyeDuzenle", "BakiyeDegistir", "BakiyeFiyatDegistir"})
        sunucu.sonuc(QString::fromLatin1(m), "1");
    // The footer answer is a default-constructed record.
    sunucu.sonuc(QStringLiteral("SiparisAytintisiDip"), dipKaydi(zelvar::TSiparisDipAyrinti()));
    // An empty list still carries all the columns, with an empty rows array.
    sunucu.sonuc(QStringLiteral("BakiyelerVer2"), bakiyeTablosu({}));
}
