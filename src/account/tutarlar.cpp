/*
 * Sums the balance amounts and applies the fixed tax rate, rounding through Yuvarla at each step.
 */
#include "tutarlar.h"

#include "remote/sayibicimi.h"
#include "remote/sonuctablosu.h"

namespace zelvar
{

BakiyeToplamlari bakiyeToplamlari(const SonucTablosu& t)
{
    const int tutar = t.sutunBul(u"TUTAR");
    const int indirim = t.sutunBul(u"INDIRIMTUTAR");
    BakiyeToplamlari s;
    for (int r = 0; r < t.satirSayisi(); ++r) {
        s.tutar = Yuvarla(s.tutar + (tutar < 0 ? 0.0 : t.ondalik(r, tutar)));
        s.indirim = Yuvarla(s.indirim + (indirim < 0 ? 0.0 : t.ondalik(r, indirim)));
    }
    s.net = Yuvarla(s.tutar - s.indirim);
    // The tax is the rounded gross less the net, so net plus tax equals the rounded gross. For
    // example, a net of 100.00 gives 120.00 less 100.00, so vergi is 20.00 and genel is 120.00.
    s.vergi = Yuvarla(s.net * 1.2) - s.net;
    s.genel = Yuvarla(s.net + s.vergi);
    return s;
}

double indirimliFiyat(double fiyat, double oran)
{
    // For example, oran 10 on a price of 250.00 gives 250 - 25 = 225.00.
    return oran > 0 ? Yuvarla(fiyat - fiyat * oran / 100.0) : fiyat;
}

double vergiDahilFiyat(double net)
{
    return Yuvarla(net * 1.2);
}

} // namespace zelvar
