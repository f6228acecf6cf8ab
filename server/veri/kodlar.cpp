/*
 * Fills the stok_kod lookup table: kodDizinineEkle writes the folded keys of one part's codes
 * through one prepared INSERT. kodDiziniTamamla rebuilds the whole table from stok, but only when
 * stok_kod is empty and stok is not.
 */
#include "kodlar.h"

#include "katlama.h"
#include "veritabani.h"

#include <QSet>

namespace zelvar::veri
{

QString kodAnahtari(QStringView kod)
{
    return bitisik(kod);
}

void kodDizinineEkle(Veritabani& vt, int stokno, const QStringList& barkodlar, const QStringList& oemler,
                     const QStringList& ureticiKodlari)
{
    QSqlQuery& q = vt.hazirla(QStringLiteral("INSERT INTO stok_kod (kod, stokno, tur) VALUES (?, ?, ?)"));
    // Repeats are dropped by key and kind within one call, so "1K0 615 301" and "1K0615301" on the
    // same part give one row. The same key under a different kind still gets its own row.
    QSet<std::pair<QString, int>> yazilan;
    auto ekle = [&](const QStringList& kodlar, KodTuru tur) {
        for (const QString& k : kodlar) {
            const QString anahtar = kodAnahtari(k);
            if (anahtar.isEmpty() || yazilan.contains({anahtar, int(tur)}))
                continue;
            yazilan.insert({anahtar, int(tur)});
            q.bindValue(0, anahtar);
            q.bindValue(1, stokno);
            q.bindValue(2, int(tur));
            if (!q.exec())
                Veritabani::hata(q, QStringLiteral("stok_kod"));
        }
    };
    ekle(barkodlar, KodTuru::Barkod);
    ekle(oemler, KodTuru::Oem);
    ekle(ureticiKodlari, KodTuru::Uretici);
}

void kodDiziniTamamla(Veritabani& vt)
{
    {
        // LIMIT 1 inside each count makes both values 0 or 1 without scanning either table.
        Sorgu q(vt, QStringLiteral("SELECT (SELECT COUNT(*) FROM (SELECT 1 FROM stok_kod LIMIT 1) a), "
                                   "(SELECT COUNT(*) FROM (SELECT 1 FROM stok LIMIT 1) b)"));
        q.calistir();
        // Nothing is done when there is no result, when the index already has rows, or when there
        // are no parts.
        if (!q.sonraki() || q.uzun(0) > 0 || q.uzun(1) == 0)
            return;
    }
    struct Parca {
        int stokno;
        QStringList barkodlar, oemler, uretici;
    };
    // All parts are read first and the reading query is finished before any insert runs.
    QList<Parca> parcalar;
    {
        Sorgu q(vt, QStringLiteral("SELECT stokno, barkod, barkod_barkodno, oem1, oem2, oem3, oem4, oemno, "
                                   "ureticikodu FROM stok"));
        q.calistir();
        while (q.sonraki())
            parcalar.append({q.tamsayi(0),
                             {q.metin(1), q.metin(2)},
                             {q.metin(3), q.metin(4), q.metin(5), q.metin(6), q.metin(7)},
                             {q.metin(8)}});
    }
    for (const Parca& p : parcalar)
        kodDizinineEkle(vt, p.stokno, p.barkodlar, p.oemler, p.uretici);
}

} // namespace zelvar::veri
