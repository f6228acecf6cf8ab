/*
 * Builds the pre-order check of an account's ticked basket lines. Each line's stored price,
 * discount rates, tax rate and state are read beside the values the catalogue gives now, and a
 * manually priced line keeps its stored figures. KontrolSatiri compares the two sides.
 * sepetiKontrolEt fills the lines and folds each one into a SHA-256 digest, whose first six bytes
 * become the check number. With kilitle set, the basket rows are locked (except on SQLite) so they
 * stay as read while an order is written from them.
 */
#include "sepetkontrolu.h"

#include "fiyatlar.h"

#include <QCryptographicHash>

namespace zelvar::is
{

namespace
{

bool ayni(double a, double b)
{
    // Absolute tolerance of 1e-7: values that differ by less count as equal, so rounding noise
    // from recomputing a price is not reported as a change.
    return std::abs(a - b) < 0.0000001;
}

} // namespace

bool KontrolSatiri::fiyatDegisti() const
{
    if (!ayni(eskiFiyat, yeniFiyat) || eskiKdv != yeniKdv)
        return true;
    // Both sides have the same Oranlar type and so the same length. One rate that differs beyond
    // the tolerance is enough to count as a price change.
    for (size_t i = 0; i < eskiOranlar.size(); ++i)
        if (!ayni(eskiOranlar[i], yeniOranlar[i]))
            return true;
    return false;
}

bool KontrolSatiri::durumDegisti() const
{
    // A line whose old state is unknown (-1) never reports a state change, whatever the stock's
    // state is now.
    return eskiDurum >= 0 && eskiDurum != yeniDurum;
}

SepetKontrolu sepetiKontrolEt(Veritabani& vt, const Oturum& o, bool kilitle)
{
    FiyatKurali kural;
    kural.oranlar = cariOranlari(vt, o.carino);
    // Sessions of type 4 are priced without campaigns.
    kural.kampanyaGorur = o.tip != 4;

    SepetKontrolu k;
    Sorgu q(vt, QStringLiteral("SELECT p.sirano, p.stokno, p.barkod, p.stokadi, p.miktar, p.elle, p.birimfiyat, "
                               "p.ind1, p.ind2, p.ind3, p.ind4, p.kdv, p.durum, s.listefiyat, s.kampfiyat, "
                               "s.kampanya, s.kdv, s.durum FROM sepet p JOIN stok s ON s.stokno = p.stokno "
                               "WHERE p.carino = ? AND p.sec = 1 ORDER BY p.sirano") +
                    (kilitle && !vt.sqliteMi() ? QStringLiteral(" FOR UPDATE OF p") : QString()));
    q.calistir(o.carino);
    // Everything an order of these lines depends on goes into the number, in a fixed form.
    QByteArray ozet;
    while (q.sonraki()) {
        KontrolSatiri s;
        s.sirano = q.tamsayi(0);
        s.stokno = q.tamsayi(1);
        s.barkod = q.metin(2);
        s.stokadi = q.metin(3);
        s.miktar = q.ondalik(4);
        s.elle = q.tamsayi(5) != 0;
        s.eskiFiyat = q.ondalik(6);
        s.eskiOranlar = {q.ondalik(7), q.ondalik(8), q.ondalik(9), q.ondalik(10)};
        s.eskiKdv = q.tamsayi(11);
        s.eskiDurum = q.tamsayi(12);
        // Column 17 is the stock's current state (s.durum); column 12 is the state stored on the
        // basket line.
        s.yeniDurum = q.tamsayi(17);
        // For a staff-priced line the new side copies the old, so fiyatDegisti is false for it and
        // yeniKampanyali stays false.
        if (s.elle) {
            s.yeniFiyat = s.eskiFiyat;
            s.yeniOranlar = s.eskiOranlar;
            s.yeniKdv = s.eskiKdv;
        } else {
            // Columns 15, 13 and 14 are the stock's campaign flag, list price and campaign price.
            const KatalogFiyati f = katalogFiyati(kural, q.tamsayi(15) != 0, q.ondalik(13), q.ondalik(14));
            s.yeniFiyat = f.fiyat;
            s.yeniOranlar = f.oranlar;
            s.yeniKampanyali = f.kampanyali;
            // The stock's tax rate is stored as a decimal and rounded to an int, e.g. 18.0 gives
            // 18.
            s.yeniKdv = int(std::round(q.ondalik(16)));
        }
        // Seventeen significant digits with 'g' write each double so it reads back exactly, so any
        // change of value changes the text and with it the digest.
        QString satir = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                            .arg(s.sirano)
                            .arg(s.stokno)
                            .arg(s.miktar, 0, 'g', 17)
                            .arg(s.eskiFiyat, 0, 'g', 17)
                            .arg(s.yeniFiyat, 0, 'g', 17)
                            .arg(s.yeniKdv)
                            .arg(s.eskiDurum)
                            .arg(s.yeniDurum)
                            .arg(s.elle ? 1 : 0);
        for (double r : s.yeniOranlar)
            satir += QStringLiteral("|%1").arg(r, 0, 'g', 17);
        // The newline keeps lines apart, so fields from two lines cannot run together into the
        // same text.
        ozet += satir.toUtf8() + '\n';
        k.satirlar.append(std::move(s));
    }
    const QByteArray h = QCryptographicHash::hash(ozet, QCryptographicHash::Sha256);
    // The first six digest bytes are packed big-endian, giving 0 to 2^48-1; the quint8 cast stops
    // a negative char from sign-extending into the high bits. Bytes 01 02 03 04 05 06 give
    // 0x010203040506.
    for (int i = 0; i < 6; ++i)
        k.kod = (k.kod << 8) | quint8(h[i]);
    return k;
}

} // namespace zelvar::is
