#pragma once

// The amounts the balance windows show: the totals panel of a balance list and the prices of
// the price dialog.

namespace zelvar
{

class SonucTablosu;

struct BakiyeToplamlari {
    double tutar = 0;   // "Toplam:"
    double indirim = 0; // "İndirim Toplam:"
    double net = 0;     // "Ara Toplam:"
    double vergi = 0;   // "Vergi:"
    double genel = 0;   // "Genel Toplam:"
};

// Every row in table order, its TUTAR and INDIRIMTUTAR summed with rounding after every row;
// the tax is 20 % of the net amount whatever the lines' own rates.
BakiyeToplamlari bakiyeToplamlari(const SonucTablosu& tablo);

// The unit price after one discount rate (none when 0 or below), and that price with 20 % tax.
double indirimliFiyat(double fiyat, double oran);
double vergiDahilFiyat(double net);

} // namespace zelvar
