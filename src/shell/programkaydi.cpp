/*
 * Builds the program's page registry by having the catalogue, basket, account, sales and messages
 * subsystems each add their entries, in that order.
 */
#include "anaform.h"

#include "account/kayit.h"
#include "basket/kayit.h"
#include "catalogue/kayit.h"
#include "messages/kayit.h"
#include "sales/kayit.h"

namespace zelvar
{

SayfaKaydi programKaydi()
{
    SayfaKaydi kayit;
    katalogKaydet(kayit);
    sepetKaydet(kayit);
    hesapKaydet(kayit);
    satisKaydet(kayit);
    mesajlarKaydet(kayit);
    return kayit;
}

} // namespace zelvar
