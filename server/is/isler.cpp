#include "isler.h"

#include "ortak.h"

namespace zelvar::is
{

void isleriKaydet(rpc::Dagitici& d)
{
    katalogIsleriniKaydet(d);
    sepetIsleriniKaydet(d);
    hizliSiparisIsleriniKaydet(d);
    hesapIsleriniKaydet(d);
    personelIsleriniKaydet(d);
    tanitimIsleriniKaydet(d);
    tekrarSiparisIsleriniKaydet(d);
}

} // namespace zelvar::is
