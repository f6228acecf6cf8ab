#pragma once

namespace zelvar
{

class SayfaKaydi;

// The salesperson console's part of the main window: "Başka Cari Seç" in the search bar, and
// the console itself offered as a service (CariSecimHizmeti) to sign-in and to that button.
void satisKaydet(SayfaKaydi& kayit);

} // namespace zelvar
