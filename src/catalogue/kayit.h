#pragma once

namespace zelvar
{

class SayfaKaydi;

// The catalogue's part of the main window: the stock list with the search box, the new-item,
// campaign and announcement tabs.
void katalogKaydet(SayfaKaydi& kayit);

} // namespace zelvar
