#pragma once

// Table answers: writing query rows into them, the order-line columns that several answers
// share, and column lists made from another answer's columns.

#include "ortak.h"

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace zelvar::is
{

// Writes every row of `q` into `t`, column i of the query into column i of the table,
// converting by the table column's kind (dates and times stored as ISO text). A discount text
// column is made from the four rate columns of the same row.
void satirlariYaz(TabloYazici& t, Sorgu& q);
// One cell from a query column.
void hucreYaz(TabloYazici& t, const SutunTanimi& s, const QVariant& v);

// Order lines (order detail, balances, order history): the columns and the SELECT list over
// siparis_satir "l", siparis "o", stok "s", cari "c".
extern const std::span<const SutunTanimi> kSiparisSatiriSutunlari;
QString siparisSatiriSecimi();

// The columns of `kaynak` from `ilk` through `son` in its order, leaving out `haric`.
std::vector<SutunTanimi> sutunAraligi(std::span<const SutunTanimi> kaynak, std::string_view ilk, std::string_view son,
                                      std::initializer_list<std::string_view> haric = {});
// The columns of `kaynak` with these names, in the order given.
std::vector<SutunTanimi> sutunlarAdla(std::span<const SutunTanimi> kaynak,
                                      std::initializer_list<std::string_view> adlar);

} // namespace zelvar::is
