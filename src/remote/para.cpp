/*
 * Implements the shared money rules. Every stored or shown amount passes through Yuvarla,
 * discounts are applied one after another by ArdisikIndirim, and the line and total helpers are
 * built from these two. YuruyenToplam keeps three running sums, each rounded as it grows, and
 * computes the panel values from them only when asked.
 */
#include "para.h"

#include "sayibicimi.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace zelvar
{

double Yuvarla(double deger)
{
    // Totals and every row of a large answer pass through here, so the plain cases skip the
    // decimal digits: away from a half the binary value rounds as the decimal one does (both
    // errors stay far below 0.001 of a cent under 1e9).
    const double mutlak = std::fabs(deger);
    // The fast path is taken only under 1e9 and when the cent fraction is at least 0.001 away from
    // a half. For example, 1.234 is 123.4 cents with fraction 0.4, so floor gives 1.23. Near a
    // half, or for large values, OndalikYuvarla decides.
    if (mutlak < 1e9) {
        const double kurus = mutlak * 100.0;
        const double taban = std::floor(kurus);
        const double kesir = kurus - taban;
        if (std::fabs(kesir - 0.5) >= 1e-3) {
            const double sonuc = (kesir > 0.5 ? taban + 1.0 : taban) / 100.0;
            // Rounding the magnitude and then restoring the sign makes it symmetric: -1.236 gives
            // -1.24, just as 1.236 gives 1.24.
            return deger < 0 ? -sonuc : sonuc;
        }
    }
    return OndalikYuvarla(deger, 2);
}

double ArdisikIndirim(double tutar, const Oranlar& oranlar)
{
    for (double oran : oranlar)
        if (oran > 0)
            tutar -= tutar * oran / 100.0;
    return tutar;
}

double NetFiyat(double fiyat, const Oranlar& oranlar)
{
    return Yuvarla(ArdisikIndirim(fiyat, oranlar));
}

double VergiTutari(double tutar, double kdv)
{
    return Yuvarla(tutar * kdv / 100.0);
}

double VergiDahil(double tutar, double kdv)
{
    return Yuvarla(tutar * (1 + kdv / 100.0));
}

QString IndirimYazisi(const Oranlar& oranlar)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QStringList parcalar;
    for (double oran : oranlar)
        if (oran > 0)
            parcalar << tr.toString(oran, 'g', 6);
    return parcalar.join(QLatin1Char('+'));
}

SatirTutarlari SatirHesapla(double miktar, double birimFiyat, const Oranlar& oranlar, double kdv)
{
    SatirTutarlari s;
    s.tutar = Yuvarla(miktar * birimFiyat);
    s.netTutar = Yuvarla(ArdisikIndirim(s.tutar, oranlar));
    // The discount is the difference of the two rounded amounts, so tutar equals netTutar plus
    // indirimTutar to the cent.
    s.indirimTutar = Yuvarla(s.tutar - s.netTutar);
    s.vergiTutari = VergiTutari(s.netTutar, kdv);
    s.netBirimFiyat = miktar != 0 ? Yuvarla(s.netTutar / miktar) : 0.0;
    return s;
}

KalemTutarlari KalemHesapla(double birimFiyat, int miktar, const Oranlar& oranlar, double kdv)
{
    KalemTutarlari k;
    const double brut = birimFiyat * miktar;
    const double net = ArdisikIndirim(brut, oranlar);
    k.indirimTutar = brut - net;
    k.netTutar = Yuvarla(net);
    // The rounded net total is divided here, not the raw one.
    k.netBirimFiyat = miktar == 0 ? 0.0 : Yuvarla(k.netTutar / miktar);
    k.kdvDahilBirimFiyat = VergiDahil(k.netBirimFiyat, kdv);
    k.genelTutar = Yuvarla(k.kdvDahilBirimFiyat * miktar);
    return k;
}

void YuruyenToplam::ekle(double tutar, double indirim, double vergi)
{
    // Rounding after each addition keeps every sum equal to what a row-by-row display adds up.
    m_tutar = Yuvarla(m_tutar + tutar);
    m_indirim = Yuvarla(m_indirim + indirim);
    m_vergi = Yuvarla(m_vergi + vergi);
}

Toplamlar YuruyenToplam::satirVergileriyle() const
{
    Toplamlar t;
    t.tutar = m_tutar;
    t.indirim = m_indirim;
    t.net = Yuvarla(m_tutar - m_indirim);
    t.vergi = m_vergi;
    t.genel = Yuvarla(t.vergi + t.net);
    return t;
}

Toplamlar YuruyenToplam::yuzdeYirmiVergiyle() const
{
    Toplamlar t;
    t.tutar = m_tutar;
    t.indirim = m_indirim;
    t.net = Yuvarla(m_tutar - m_indirim);
    // Not rounded again: the label shows it rounded, the grand total rounds the sum.
    t.vergi = Yuvarla(t.net * 1.2) - t.net;
    // Adding the tax back and rounding gives the rounded gross again: net 10.01 gives gross
    // 12.012, which rounds to 12.01, tax 2.00, and genel 12.01.
    t.genel = Yuvarla(t.net + t.vergi);
    return t;
}

} // namespace zelvar
