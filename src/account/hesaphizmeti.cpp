/*
 * Passes each HesapHizmeti request on to the order-history or balances window, with the main
 * window, connection and sign-in details taken from AnaBaglam; the console variant uses the
 * connection and details it is given instead.
 */
#include "hesaphizmeti.h"

#include "bakiyesiparisler.h"
#include "tumsiparisler.h"

#include "remote/kayitlar.h"
#include "widgets/anabaglam.h"

namespace zelvar
{

void HesapPencereleri::siparisHareketleriniGoster(int stokno)
{
    TumSiparisleriGoster(m_ana.anaPencere(), m_ana.baglanti(), m_ana.bilgi(), stokno);
}

void HesapPencereleri::bakiyeleriGoster()
{
    BakiyeleriGoster(m_ana.anaPencere(), m_ana.baglanti(), m_ana.bilgi(), BakiyeAcan::Menu,
                     m_ana.bilgi().MusteriTipi());
}

void HesapPencereleri::cariBakiyeleriniGoster(Baglanti& bag, const TSonucBilgisi& bilgi)
{
    BakiyeleriGoster(m_ana.anaPencere(), bag, bilgi, BakiyeAcan::Konsol, bilgi.MusteriTipi());
}

} // namespace zelvar
