#pragma once

namespace zelvar
{

class SayfaKaydi;

// The account's part of the main window: previous orders, the statement, the outstanding
// balances, the payment page, and "Raporlar" in the general menu.
void hesapKaydet(SayfaKaydi& kayit);

} // namespace zelvar
