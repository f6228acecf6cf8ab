/*
 * Builds the scripted server answers as JSON tables of the form {"columns": [{name, type}, ...],
 * "rows": [[...], ...]}, for stock searches and baskets. stokTablosu writes the column list and
 * each row's cells in the same order, so cell i of a row belongs to column i. ornekStoklar makes
 * numbered sample items that differ only in number, barcode, name and price.
 */
#include "yardim_cevaplar.h"

#include <QJsonDocument>

namespace
{
// One column descriptor; name and type are read from Latin-1 literals.
QJsonObject sutun(const char* ad, const char* tur)
{
    return QJsonObject{{QStringLiteral("name"), QString::fromLatin1(ad)},
                       {QStringLiteral("type"), QString::fromLatin1(tur)}};
}
} // namespace

QJsonObject stokTablosu(const QList<StokSatiri>& satirlar, bool ind1Var)
{
    QJsonArray sutunlar{sutun("STOK_STOKNO", "integer"), sutun("BARKOD", "string"),   sutun("ADI", "string"),
                        sutun("MARKA", "string"),        sutun("MODEL", "string"),    sutun("FINISHKOD", "string"),
                        sutun("DURUM", "integer"),       sutun("RESIM", "integer"),   sutun("Y", "integer"),
                        sutun("K", "integer"),           sutun("KDV", "float"),       sutun("FIYAT", "float"),
                        sutun("LISTEFIYAT1", "float"),   sutun("KAMPFIYAT", "float"), sutun("NETFIYAT", "float"),
                        sutun("KDVDAHIL", "float")};
    // Without IND1 the loop below also starts at 1 and skips ind[0], so a row keeps as many cells
    // as there are columns: 16 fixed + 4 discounts + text = 21, or 20 without IND1.
    if (ind1Var)
        sutunlar.append(sutun("IND1", "float"));
    sutunlar.append(sutun("IND2", "float"));
    sutunlar.append(sutun("IND3", "float"));
    sutunlar.append(sutun("IND4", "float"));
    sutunlar.append(sutun("INDIRIMYAZI", "string"));
    QJsonArray satirDizisi;
    for (const StokSatiri& s : satirlar) {
        QJsonArray r{s.stokno, s.barkod, s.adi, s.marka, s.model,      s.finishkod, s.durum,    s.resim,
                     s.y,      s.k,      s.kdv, s.fiyat, s.listefiyat, s.kampfiyat, s.netfiyat, s.kdvdahil};
        for (int i = ind1Var ? 0 : 1; i < 4; ++i)
            r.append(s.ind[i]);
        r.append(s.indirimyazi);
        satirDizisi.append(r);
    }
    return QJsonObject{{QStringLiteral("columns"), sutunlar}, {QStringLiteral("rows"), satirDizisi}};
}

QList<StokSatiri> ornekStoklar(int n)
{
    QList<StokSatiri> l;
    for (int i = 0; i < n; ++i) {
        StokSatiri s;
        s.stokno = 1000 + i;
        // The barcode number is zero-padded to six digits, so i = 7 gives "ZV000007".
        s.barkod = QStringLiteral("ZV%1").arg(i, 6, 10, QLatin1Char('0'));
        s.adi = QStringLiteral("FREN BALATASI %1").arg(i);
        // Both prices are 100 + i, so row 3 gets 103; all other fields keep the StokSatiri
        // defaults.
        s.fiyat = s.listefiyat = 100 + i;
        l.append(s);
    }
    return l;
}

QJsonObject sepetTablosu(const QList<std::pair<int, int>>& stoknoVeSirano)
{
    QJsonArray satirlar;
    for (const auto& [stokno, sirano] : stoknoVeSirano)
        satirlar.append(QJsonArray{sirano, stokno, 1, 2.0});
    return QJsonObject{{QStringLiteral("columns"), QJsonArray{sutun("SIRANO", "integer"), sutun("STOKNO", "integer"),
                                                              sutun("SEC", "integer"), sutun("MIKTAR", "float")}},
                       {QStringLiteral("rows"), satirlar}};
}
