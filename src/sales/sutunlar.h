#pragma once

// Column table of the staff console's customer grid: field, shown, display kind, in the
// order the grid shows them. The captions are the field names.

#include "widgets/izgara.h"

namespace zelvar
{

QList<SutunTanimi> cariSutunlari();

} // namespace zelvar
