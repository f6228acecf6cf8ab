#pragma once

// Who may call which method, and what each parameter that names an account, a user, a
// workstation or a document is checked against. One table, one rule per method of the
// catalogue, read by the check that runs before every handler: a handler cannot forget it,
// and a method without a rule is refused to everyone.

#include "rpc/dagitici.h"

#include <span>
#include <string_view>

namespace zelvar::is
{

enum class Kim {
    Herkes,   // no session needed: sign-in and what comes before it
    Oturumlu, // any signed-in user
    Personel, // staff (user kinds 1 and 2)
    Yonetici, // staff of kind 2
};

// What a parameter names. Accounts and documents bind dealers only: staff act for any dealer.
enum class Ne {
    Kayit,         // the session record: must name the session's user; a dealer's names its own account
    Cari,          // an account number: a dealer's own only
    CariYaDaSifir, // the same, or 0 ("the document's own" / "this workstation's")
    Kullanici,     // a user number: the session's user
    KullaniciTipi, // a user kind: replaced by the session user's
    Istasyon,      // a workstation identifier: replaced by the session's
    // Documents. One of another dealer is treated exactly as a missing one: its number is
    // replaced by one that no document has.
    Siparis,       // an order (siparis.idno)
    SiparisSatiri, // an order line (siparis_satir.sirano)
    SepetSatiri,   // a basket line (sepet.sirano)
    Hareket,       // a statement movement: invoice, collection (cari_hareket.idno)
    SanalPos,      // an online payment receipt (sanalpos.sirano)
};

struct Denetim {
    int parametre;
    Ne ne;
};

struct YetkiKurali {
    std::string_view metot;
    Kim kim;
    std::span<const Denetim> denetimler = {};
};

std::span<const YetkiKurali> yetkiKurallari();
const YetkiKurali* yetkiKurali(std::string_view metot);

// Mistakes in the table against the catalogue: a method without a rule, a rule without a
// method, a check on a parameter that is missing or of another kind. Empty when sound.
QStringList kuralHatalari();

// The check before every handler (Dagitici::setDenetci). Refuses by throwing; otherwise the
// caller is in b.arayan() and the parameters say only what the caller may name.
void yetkiDenetle(rpc::IstekBaglami& b);

} // namespace zelvar::is
