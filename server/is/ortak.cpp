/*
 * Builds the refusal every handler uses, a UzakHata with tel::kSunucuHatasi, and the range and
 * length checks that raise it.
 */
#include "ortak.h"

#include <cmath>

namespace zelvar::is
{

void red(const QString& mesaj)
{
    throw UzakHata(tel::kSunucuHatasi, mesaj);
}

double sayiDenetle(double v, double alt, double ust, const QString& ne)
{
    // NaN fails every comparison, so isfinite is what catches it.
    if (!std::isfinite(v) || v < alt || v > ust)
        red(QStringLiteral("%1 %2 ile %3 arasında olmalı").arg(ne).arg(alt).arg(ust));
    return v;
}

QString metinDenetle(const QString& v, int enFazla, const QString& ne)
{
    if (v.size() > enFazla)
        red(QStringLiteral("%1 en fazla %2 karakter olabilir").arg(ne).arg(enFazla));
    return v;
}

} // namespace zelvar::is
