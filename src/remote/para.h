#pragma once

// Money arithmetic, the same for the client's windows and the server: two-decimal rounding,
// successive discounts, the amounts of a line, tax, the discount text and the totals panels.
// Every shown amount is rounded to two decimals, halves away from zero on the decimal value
// of the number, so the server's stored amounts and the client's totals agree to the cent.

#include <QString>

#include <array>

namespace zelvar
{

// Two-decimal rounding, halves away from zero on the decimal value (its 15 significant
// digits), not on the binary approximation: 0.125 gives 0.13, 1.005 gives 1.01, -2.675 gives
// -2.68. The same as showing the value with "#,###,##.00" and reading the text back.
double Yuvarla(double deger);

// Up to four discount rates in percent, taken one after another.
using Oranlar = std::array<double, 4>;

// `tutar` after each rate in turn, each taken off what the previous ones left; a rate of 0 or
// below is skipped. Not rounded: 100 with 25, 10 and 5 gives 64.125.
double ArdisikIndirim(double tutar, const Oranlar& oranlar);

// The unit price after the successive discounts, rounded.
double NetFiyat(double fiyat, const Oranlar& oranlar);

// Tax at `kdv` percent of `tutar`, rounded.
double VergiTutari(double tutar, double kdv);

// `tutar` with tax at `kdv` percent added, rounded.
double VergiDahil(double tutar, double kdv);

// "25+10+5": the rates above 0 with the Turkish decimal comma ("2,5+1"); empty when none is.
QString IndirimYazisi(const Oranlar& oranlar);

// A basket or order line as the server stores it; every amount rounded.
struct SatirTutarlari {
    double tutar = 0;         // quantity x unit price
    double indirimTutar = 0;  // tutar - netTutar
    double netTutar = 0;      // after the successive discounts, before tax
    double vergiTutari = 0;   // tax on the net amount
    double netBirimFiyat = 0; // net amount per unit; 0 for a quantity of 0
};
SatirTutarlari SatirHesapla(double miktar, double birimFiyat, const Oranlar& oranlar, double kdv);

// What the item dialog shows while the quantity changes. Unlike a stored line the gross amount
// is not rounded before the discounts, the discount amount is shown unrounded, and the total
// is the rounded tax-inclusive unit price times the quantity.
struct KalemTutarlari {
    double indirimTutar = 0;       // gross - net, not rounded
    double netTutar = 0;           // net total, rounded
    double netBirimFiyat = 0;      // 0 for a quantity of 0
    double kdvDahilBirimFiyat = 0; // net unit price with tax
    double genelTutar = 0;         // tax-inclusive unit price x quantity
};
KalemTutarlari KalemHesapla(double birimFiyat, int miktar, const Oranlar& oranlar, double kdv);

// The five values of a totals panel.
struct Toplamlar {
    double tutar = 0;   // "Toplam:"
    double indirim = 0; // "İndirim Toplam:"
    double net = 0;     // "Ara Toplam:"
    double vergi = 0;   // "Vergi:"
    double genel = 0;   // "Genel Toplam:"
};

// Sums over the rows of a table in table order, each rounded after every row rather than
// once at the end: two rows of 0.125 make 0.26, not 0.25.
class YuruyenToplam
{
public:
    void ekle(double tutar, double indirim, double vergi = 0.0);

    // The basket's panel: the tax is the sum of the lines' own tax amounts.
    Toplamlar satirVergileriyle() const;
    // The panels of the order detail and the balances: the tax is always 20 % of the net
    // amount, whatever the lines' rates; the lines' tax amounts are not used.
    Toplamlar yuzdeYirmiVergiyle() const;

private:
    double m_tutar = 0;
    double m_indirim = 0;
    double m_vergi = 0;
};

} // namespace zelvar
