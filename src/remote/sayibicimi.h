#pragma once

// Number display patterns in the "#,##0.00" family with the user's regional separators.
//
// A pattern has up to three sections separated by ";" (positive; negative; zero). In a
// section "0" is a digit always shown, "#" a digit shown when needed, "." the decimal point
// and "," anywhere in it turns on digit grouping; other characters are kept as they stand
// before or after the number. Halves round away from zero on the decimal value of the number
// (its 15 significant digits), not on its binary approximation.

#include <QLocale>
#include <QString>

namespace zelvar
{

class SonucTablosu;

inline constexpr const char* kParaBicimi = "#,###,##0.00";

QString SayiBicimle(double deger, QStringView bicim, const QLocale& yerel = QLocale());

// `deger` rounded to `basamak` decimals as the patterns show it, halves away from zero on the
// decimal value. Money is rounded with Yuvarla (para.h), which gives the same for two.
double OndalikYuvarla(double deger, int basamak);

// Gives every plain floating-point column the display format "#,###,##0.00"; currency and
// fixed-decimal columns keep theirs.
void SayiFormatla(SonucTablosu& tablo);

} // namespace zelvar
