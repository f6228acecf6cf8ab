/*
 * Fills a dispatcher with the handler of each method group, after installing yetkiDenetle as its
 * checker.
 */
#include "isler.h"

#include "ortak.h"
#include "yetki.h"

#include <stdexcept>

namespace zelvar::is
{

void isleriKaydet(rpc::Dagitici& d)
{
    // Any rule error stops registration with a logic_error that carries every message joined by ";
    // ".
    const QStringList hatalar = kuralHatalari();
    if (!hatalar.isEmpty())
        throw std::logic_error(hatalar.join(QStringLiteral("; ")).toStdString());
    d.setDenetci(yetkiDenetle);
    girisIsleriniKaydet(d);
    katalogIsleriniKaydet(d);
    sepetIsleriniKaydet(d);
    hizliSiparisIsleriniKaydet(d);
    hesapIsleriniKaydet(d);
    personelIsleriniKaydet(d);
    tanitimIsleriniKaydet(d);
    tekrarSiparisIsleriniKaydet(d);
}

} // namespace zelvar::is
