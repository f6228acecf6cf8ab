#pragma once

namespace zelvar
{

class SayfaKaydi;

// The messages' part of the main window: the header banner, the top strip, the bottom band
// with the ticker, and the two writing entries of the general menu.
void mesajlarKaydet(SayfaKaydi& kayit);

} // namespace zelvar
