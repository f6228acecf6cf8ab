#pragma once

// Running totals of the totals panels. (Stand-in until the shared money module is in the tree.)

#include "sayibicimi.h"

namespace zelvar
{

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
