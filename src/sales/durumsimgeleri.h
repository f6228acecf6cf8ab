#pragma once

#include <QIcon>

namespace zelvar
{

// Pictures of the console's buttons, 48 pixels: 0 every customer, 1 to 7 the order states
// (in the basket, received, approved, seen, partly prepared, prepared, dispatched).
QIcon durumSimgesi(int durum);

} // namespace zelvar
