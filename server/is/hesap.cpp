/*
 * Turns order state numbers into Turkish names and amounts into Turkish money text, and converts
 * between OLE Automation day numbers and dates.
 */
#include "hesap.h"

#include "sayibicimi.h"

#include <QLocale>

#include <cmath>

namespace zelvar::is
{

QString durumAdi(int durum)
{
    switch (durum) {
    case Alindi:
        return QStringLiteral("Alındı");
    case Onaylandi:
        return QStringLiteral("Onaylandı");
    case Goruldu:
        return QStringLiteral("Görüldü");
    case ParcaliHazirlandi:
        return QStringLiteral("Parçalı Hazırlandı");
    case Hazirlandi:
        return QStringLiteral("Hazırlandı");
    case SevkEdildi:
        return QStringLiteral("Sevk Edildi");
    default:
        return QStringLiteral("Bilinmiyor");
    }
}

QString paraYazisi(double tutar)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return SayiBicimle(tutar, u"#,###,##0.00", tr);
}

QDate oleTarihi(double gun)
{
    if (!std::isfinite(gun) || gun < -657434 || gun > 2958465)
        return {};
    // The time of day is dropped by flooring, so 1.75 gives 31 December 1899 and -0.5 gives 29
    // December 1899. A value that is not finite or lies outside the checked range returns an
    // invalid QDate.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(gun)));
}

double oleGunu(const QDate& tarih)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(tarih));
}

} // namespace zelvar::is
