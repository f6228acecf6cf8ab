#pragma once

// Column tables of the account's order-line and report grids, in the order the grids show them.

#include "widgets/izgara.h"

namespace zelvar
{

// "Bakiye Siparişler": the outstanding balance lines.
QList<SutunTanimi> bakiyeSutunlari();
// "Sipariş Hareketleri": every order line of the account, or of one item.
QList<SutunTanimi> siparisHareketiSutunlari();
// "Raporlar", tab "Alınan Siparişler": orders, grouped by salesperson.
QList<SutunTanimi> alinanSiparisSutunlari();
// "Raporlar", tab "Satılan Stoklar": items with their sold quantities and amounts.
QList<SutunTanimi> satilanStokSutunlari();

} // namespace zelvar
