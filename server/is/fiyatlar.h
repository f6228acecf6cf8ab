#pragma once

// Prices for an account: its discount rates, and the part lists (search, new items, campaign
// items) written with the account's net and tax-inclusive prices.

#include "ortak.h"
#include "para.h"

#include <span>

namespace zelvar::is
{

// The account's four discount rates; zeros for account 0 (no account chosen).
Oranlar cariOranlari(Veritabani& vt, int carino);

struct FiyatKurali {
    Oranlar oranlar{};
    bool kampanyaGorur = true; // user kind 4 is not offered campaigns
};
// The price a part is sold at to the account now: a campaign part (when the user kind is
// offered campaigns) at its campaign price less the first rate only, any other part at its list
// price less all four.
struct KatalogFiyati {
    double fiyat = 0;
    Oranlar oranlar{};
    bool kampanyali = false;
};
KatalogFiyati katalogFiyati(const FiyatKurali& kural, bool parcaKampanyali, double listeFiyati, double kampanyaFiyati);

extern const std::span<const SutunTanimi> kParcaSutunlari;        // stock search
extern const std::span<const SutunTanimi> kParcaListesiSutunlari; // new and campaign lists: + ESKIFIYAT, INDIRIM
// The SELECT list matching the part columns, over stok "s".
QString parcaSecimi();
// A whole part-list answer from `sql` (parcaSecimi() + FROM ...) with its bound values;
// SQLite rows are read directly when possible.
void parcaListesi(IstekBaglami& b, const QString& sql, const QVariantList& degerler, const FiyatKurali& kural,
                  bool listeSutunlari);

} // namespace zelvar::is
