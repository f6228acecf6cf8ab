#pragma once

namespace zelvar
{

class SayfaKaydi;

// The messages' part of the main window: the header banner, the top strip, the bottom band
// with the ticker, the two writing entries of the general menu, and the start items that fill
// the banners, the ticker and the tab counters and show the opening screens.
void mesajlarKaydet(SayfaKaydi& kayit);

} // namespace zelvar
