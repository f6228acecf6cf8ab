#pragma once

// The part-code index behind quick orders: every code a dealer may write for a part (the
// firm's code and the barcode number, the OEM numbers, the maker's code) folded the way the
// search folds text and run together (letters and digits only, see bitisik()), so
// "1K0 615 301", "1k0-615301" and "1K0615301" are one key. One row per code and part.

#include <QString>
#include <QStringList>

namespace zelvar::veri
{

class Veritabani;

// What kind of code a key came from; the quick order tells the user which one matched.
enum class KodTuru { Barkod = 1, Oem = 2, Uretici = 3 };

// The key a written code is looked up by; empty when it holds no letter or digit.
QString kodAnahtari(QStringView kod);

// Adds the codes of one part (empty codes and repeats are left out).
void kodDizinineEkle(Veritabani& vt, int stokno, const QStringList& barkodlar, const QStringList& oemler,
                     const QStringList& ureticiKodlari);

// Builds the index from the parts when it is empty and there are parts (a database made
// before the index existed); otherwise does nothing. Runs in the caller's transaction.
void kodDiziniTamamla(Veritabani& vt);

} // namespace zelvar::veri
