#pragma once

// Column tables of the account windows' grids, each in the order its grid shows it.

#include "widgets/izgara.h"

namespace zelvar
{

QList<SutunTanimi> oncekiSiparisSutunlari(); // "Önceki Siparişler"
QList<SutunTanimi> siparisSatirSutunlari();  // the lines of "Sipariş Ayrıntısı"; weights share the width
QList<SutunTanimi> ekstreSutunlari();        // "Cari Ekstre"
QList<SutunTanimi> faturaSutunlari();        // the lines of an invoice-like document
QList<SutunTanimi> tahsilatSutunlari();      // the rows of a collection

} // namespace zelvar
