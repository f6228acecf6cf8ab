#pragma once

namespace zelvar
{

class SayfaKaydi;

// The salesperson console's part of the main window: "Başka Cari Seç" in the search bar.
void satisKaydet(SayfaKaydi& kayit);

} // namespace zelvar
