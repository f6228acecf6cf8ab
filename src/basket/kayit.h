#pragma once

namespace zelvar
{

class SayfaKaydi;

// The basket tab, which also offers the basket to the other pages.
void sepetKaydet(SayfaKaydi& kayit);

} // namespace zelvar
