/*
 * Authorises each remote call before its handler runs. Each method name has a rule in kKurallar:
 * who may call it (anyone, a signed-in session, staff, or type-2 users) and which parameters to
 * check. yetkiDenetle finds the rule, resolves the session, checks the role and runs each Denetim
 * in order. A check either refuses, overwrites a parameter with the caller's own value, or swaps a
 * document number belonging to another account for kYokBelge. Refusals after sign-in are written
 * to the security log, and kuralHatalari checks the rules against the method catalogue.
 */
#include "yetki.h"

#include "guvenlik/olaygunlugu.h"
#include "ortak.h"
#include "oturum.h"

#include <limits>

namespace zelvar::is
{

namespace
{

// A document number none has: a document of another dealer becomes this, and the handler
// answers as it answers for any number it does not find.
constexpr int kYokBelge = std::numeric_limits<int>::max();
// The longest text a request without a session may hold (identifiers, names, passwords).
constexpr int kOturumsuzMetinSiniri = 256;

using enum Ne;
using enum Kim;

// Each Denetim pairs a parameter index with what that parameter holds. kuralHatalari checks that
// the index is in range and the input's kind fits.
constexpr Denetim kKayit0[] = {{0, Kayit}};
constexpr Denetim kKayit1[] = {{1, Kayit}};
constexpr Denetim kCari0[] = {{0, Cari}};
// Parameter 1 is overwritten with the session's user type, so any value the client sends there is
// not used.
constexpr Denetim kKampanyali[] = {{0, Cari}, {1, KullaniciTipi}};
constexpr Denetim kKayitCari[] = {{0, Kayit}, {1, Cari}};
constexpr Denetim kSepetGuncelle[] = {{0, Kayit}, {1, Cari}, {10, SepetSatiri}};
constexpr Denetim kSepetSatirSil[] = {{0, Kayit}, {1, SepetSatiri}};
constexpr Denetim kSepetSecim[] = {{0, SepetSatiri}};
constexpr Denetim kSiparisAyrintisi[] = {{0, Cari}, {1, Siparis}};
// CariYaDaSifir also lets 0 through, besides the caller's own account.
constexpr Denetim kSiparisDip[] = {{0, CariYaDaSifir}, {1, Siparis}};
constexpr Denetim kFaturaGetir[] = {{0, Cari}, {1, Hareket}};
constexpr Denetim kHareket0[] = {{0, Hareket}};
constexpr Denetim kSanalPos0[] = {{0, SanalPos}};
constexpr Denetim kBakiye[] = {{0, Kayit}, {2, SiparisSatiri}};
constexpr Denetim kRaporGetir[] = {{2, Kullanici}};
constexpr Denetim kMobilCari[] = {{0, CariYaDaSifir}, {1, Istasyon}};
constexpr Denetim kIstasyon0[] = {{0, Istasyon}};
constexpr Denetim kTekrarSiparis[] = {{0, Kayit}, {1, Cari}, {2, Siparis}};

// yetkiKurali returns the first entry with a matching name, so a repeated name's later entries are
// never used.
constexpr YetkiKurali kKurallar[] = {
    // Sign-in; the request form for an unknown workstation is a page of the web site.
    {"BuyukGetir", Herkes},
    {"OturumAc", Herkes},
    // Catalogue and lists.
    {"StokAraGetir", Oturumlu, kKayit1},
    {"YenilerVer2", Oturumlu, kCari0},
    {"KampanyaliVer2", Oturumlu, kKampanyali},
    {"AcilisEkranlarVer2", Oturumlu},
    {"ResimVer5", Oturumlu},
    // Basket and ordering.
    {"SepetEkle2", Oturumlu, kKayitCari},
    {"SepetVer2", Oturumlu, kCari0},
    {"CariVadeGunGecmismiBul", Oturumlu, kCari0},
    {"SepetGuncelle2", Oturumlu, kSepetGuncelle},
    {"SepetSatirSil", Oturumlu, kSepetSatirSil},
    {"SepetHepsiniSil", Oturumlu, kKayit0},
    {"SepetSecimGuncelle", Oturumlu, kSepetSecim},
    {"TeslimVer", Oturumlu},
    {"KargoVer", Oturumlu},
    {"KargolarVer", Oturumlu},
    {"SiparisKaydet", Oturumlu, kKayitCari},
    {"SiparisKaydet2", Oturumlu, kKayitCari},
    {"SepetDegisiklikVer", Oturumlu, kKayitCari},
    {"HizliSiparisEslestir", Oturumlu, kKayitCari},
    {"HizliSiparisEkle", Oturumlu, kKayitCari},
    // Orders, statement and documents.
    {"OncekiSiparisler", Oturumlu, kCari0},
    {"SiparisAyrintisi2", Oturumlu, kSiparisAyrintisi},
    {"SiparisAytintisiDip", Oturumlu, kSiparisDip},
    {"CariEkstreVer", Oturumlu, kCari0},
    {"FaturaGetir", Oturumlu, kFaturaGetir},
    {"FaturaAltGetir", Oturumlu, kHareket0},
    {"Tahsilat", Oturumlu, kHareket0},
    {"SanalposSiranoVer", Oturumlu, kHareket0},
    {"SAnalPosPdfVer", Oturumlu, kSanalPos0},
    // Balances: staff change them, only kind 2 their prices.
    {"BakiyelerVer2", Oturumlu, kCari0},
    {"BakiyeDuzenle", Personel, kBakiye},
    {"BakiyeDegistir", Personel, kBakiye},
    {"BakiyeFiyatDegistir", Yonetici, kBakiye},
    {"CariDurumVer", Oturumlu, kCari0},
    {"TumSiparislerVer", Oturumlu, kCari0},
    {"RaporAlinanSiparisler", Oturumlu, kKayit0},
    {"RaporEnCokSatilanStoklar", Oturumlu, kKayit0},
    {"TekrarSiparisVer", Oturumlu, kTekrarSiparis},
    // The staff console.
    {"CariAra", Personel, kKayit0},
    {"CariSepetVer", Personel, kKayit0},
    {"SepetSayisi", Personel, kKayit0},
    {"TusSonuclariVer", Personel, kKayit0},
    {"RaporGetir", Personel, kRaporGetir},
    // Start-up surfaces after sign-in.
    {"KayanYaziGetir", Oturumlu},
    {"BannerResimVer", Oturumlu},
    {"BannerResimVer2", Oturumlu},
    {"BannerResimVer3", Oturumlu},
    {"BalonGetir", Oturumlu, kKayit0},
    {"AcilisReklamAdet", Oturumlu},
    {"AcilisREklamVer", Oturumlu},
    // Account card and mails from the main window.
    {"MobilCariBilgisiGetir", Oturumlu, kMobilCari},
    {"MailGonserCari", Oturumlu, kIstasyon0},
    {"MailGonserCariNormal", Oturumlu, kIstasyon0},
    {"OturumKapat", Oturumlu},
};

// The input kind each check needs: a session-info object, a text, or an integer.
DegerTuru beklenenTur(Ne ne)
{
    switch (ne) {
    case Kayit:
        return DegerTuru::Nesne;
    case Istasyon:
        return DegerTuru::String;
    default:
        return DegerTuru::Integer;
    }
}

// Each query returns the account that owns the document. Kinds not backed by a document give
// nullptr, and denetle asks only for the five document kinds.
const char* belgeSorgusu(Ne ne)
{
    switch (ne) {
    case Siparis:
        return "SELECT carino FROM siparis WHERE idno = ?";
    case SiparisSatiri:
        return "SELECT o.carino FROM siparis_satir l JOIN siparis o ON o.idno = l.idno WHERE l.sirano = ?";
    case SepetSatiri:
        return "SELECT carino FROM sepet WHERE sirano = ?";
    case Hareket:
        return "SELECT carino FROM cari_hareket WHERE idno = ?";
    case SanalPos:
        return "SELECT carino FROM sanalpos WHERE sirano = ?";
    default:
        return nullptr;
    }
}

[[noreturn]] void yetkiYok()
{
    red(QStringLiteral("Bu cari için işlem yetkiniz yok"));
}

void denetle(rpc::IstekBaglami& b, const Arayan& a, const Denetim& d)
{
    switch (d.ne) {
    case Kayit: {
        // The session info must be sent and must belong to this session's user. A non-staff caller
        // must also send their own account.
        const TSonucBilgisi* k = b.bilgi(d.parametre);
        if (!k)
            red(QStringLiteral("Oturum bilgisi gönderilmedi"));
        if (k->Sirano() != a.sirano)
            red(QStringLiteral("Oturum bilgisi bu oturumun kullanıcısına ait değil"));
        if (!a.personel() && k->CARINO() != a.carino)
            yetkiYok();
        return;
    }
    case Cari:
    case CariYaDaSifir: {
        const int carino = b.tamsayi(d.parametre);
        // For a dealer with account 15: 15 passes, 0 passes only under CariYaDaSifir, and 16 is
        // refused. Staff pass with any number.
        if (!a.personel() && carino != a.carino && !(d.ne == CariYaDaSifir && carino == 0))
            yetkiYok();
        return;
    }
    case Kullanici:
        if (b.tamsayi(d.parametre) != a.sirano)
            red(QStringLiteral("Kullanıcı numarası bu oturumun kullanıcısı değil"));
        return;
    case KullaniciTipi:
        // The value is replaced, not checked.
        b.tamsayiYerine(d.parametre, a.tip);
        return;
    case Istasyon:
        b.metinYerine(d.parametre, a.bilgisayarId);
        return;
    case Siparis:
    case SiparisSatiri:
    case SepetSatiri:
    case Hareket:
    case SanalPos: {
        // Staff may reach any account's documents.
        if (a.personel())
            return;
        Sorgu q(vt(b), QString::fromLatin1(belgeSorgusu(d.ne)));
        q.calistir(b.tamsayi(d.parametre));
        // A number no document has yet is missing too: it may be another dealer's a moment later.
        const bool bulundu = q.sonraki();
        // Only a document found under another account is logged. A missing number is rewritten
        // without a log entry.
        if (!bulundu || q.tamsayi(0) != a.carino) {
            if (bulundu)
                guvenlik::olayYaz({QStringLiteral("refused"), QStringLiteral("other-account"), a.adi, a.bilgisayarId,
                                   b.karsiAdres(),
                                   QStringLiteral("%1 %2")
                                       .arg(QString::fromLatin1(b.tanim().ad.data(), qsizetype(b.tanim().ad.size())))
                                       .arg(b.tamsayi(d.parametre))});
            // The handler then answers exactly as it does for a number it cannot find.
            b.tamsayiYerine(d.parametre, kYokBelge);
        }
        return;
    }
    }
}

} // namespace

std::span<const YetkiKurali> yetkiKurallari()
{
    return kKurallar;
}

const YetkiKurali* yetkiKurali(std::string_view metot)
{
    for (const YetkiKurali& k : kKurallar)
        if (k.metot == metot)
            return &k;
    return nullptr;
}

QStringList kuralHatalari()
{
    QStringList hatalar;
    auto ad = [](std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); };
    // Two passes: catalogue methods with no rule, then rules naming no catalogue method or with
    // checks that do not fit the method's inputs. The list is empty when everything fits.
    for (const MetotTanimi& m : metotKatalogu())
        if (!yetkiKurali(m.ad))
            hatalar << QStringLiteral("%1: yetki kuralı yok").arg(ad(m.ad));
    for (const YetkiKurali& k : kKurallar) {
        const MetotTanimi* m = metotBul(k.metot);
        if (!m) {
            hatalar << QStringLiteral("%1: katalogda böyle bir metot yok").arg(ad(k.metot));
            continue;
        }
        for (const Denetim& d : k.denetimler) {
            // A negative index, an index past the inputs, or an input kind that does not fit the
            // check is reported.
            if (d.parametre < 0 || size_t(d.parametre) >= m->girdiler.size() ||
                m->girdiler[size_t(d.parametre)].tur != beklenenTur(d.ne))
                hatalar << QStringLiteral("%1: %2. parametre bu denetime uymuyor").arg(ad(k.metot)).arg(d.parametre);
        }
    }
    return hatalar;
}

void yetkiDenetle(rpc::IstekBaglami& b)
{
    const YetkiKurali* k = yetkiKurali(b.tanim().ad);
    if (!k)
        red(QStringLiteral("Bu işlem tanımlı değil"));
    // Calls open to everyone need no session lookup; only their text inputs are limited in length.
    if (k->kim == Herkes) {
        // Before sign-in nobody is known: no text of any length is taken, let alone echoed.
        for (size_t i = 0; i < b.tanim().girdiler.size(); ++i)
            if (b.tanim().girdiler[i].tur == DegerTuru::String && b.metin(int(i)).size() > kOturumsuzMetinSiniri) {
                guvenlik::olayYaz({QStringLiteral("limit"),
                                   QStringLiteral("refused"),
                                   {},
                                   {},
                                   b.karsiAdres(),
                                   QStringLiteral("text before sign-in")});
                red(QStringLiteral("Metin çok uzun"));
            }
        return;
    }
    IsKaynagi& kaynak = b.kaynak<IsKaynagi>();
    const std::optional<Arayan> a =
        oturumBul(kaynak.vt, b.oturumAnahtari(), kaynak.ayarlar.simdi(), kaynak.ayarlar.guvenlik, b.karsiAdres());
    if (!a)
        throw UzakHata(tel::kOturumHatasi,
                       QStringLiteral("Oturum açık değil ya da süresi doldu; lütfen programı yeniden başlatıp giriş "
                                      "yapınız."));
    b.oturumBulundu();
    // Any refusal from the role or parameter checks is logged with the method name and the
    // message, then rethrown unchanged.
    try {
        if (k->kim == Personel && !a->personel())
            red(QStringLiteral("Bu işlem yalnız satış personeli içindir"));
        if (k->kim == Yonetici && a->tip != 2)
            red(QStringLiteral("Bu işlem için yetkiniz yok"));
        for (const Denetim& d : k->denetimler)
            denetle(b, *a, d);
    } catch (const UzakHata& h) {
        guvenlik::olayYaz({QStringLiteral("refused"), QStringLiteral("not-allowed"), a->adi, a->bilgisayarId,
                           b.karsiAdres(),
                           QString::fromLatin1(b.tanim().ad.data(), qsizetype(b.tanim().ad.size())) +
                               QStringLiteral(": ") + h.mesaj()});
        throw;
    }
    // The caller is recorded only after every check has passed, and by then some parameters may
    // have been rewritten.
    b.arayan() = *a;
}

} // namespace zelvar::is
