#pragma once

// Texts of the reference model: order state names, Turkish money text and the OLE Automation
// dates the clients send. The money arithmetic itself is shared with the client (para.h).

#include "veri/sema.h"

#include <QDate>
#include <QString>

namespace zelvar::is
{

using enum veri::SiparisDurumu;
QString durumAdi(int durum);

// "12.345,67" (Turkish separators, two decimals).
QString paraYazisi(double tutar);

// OLE Automation dates (days since 30 December 1899) as the clients send them.
QDate oleTarihi(double gun);
double oleGunu(const QDate& tarih);

} // namespace zelvar::is
