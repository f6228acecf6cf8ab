/*
 * Holds the server method catalogue as compile-time tables. Each method's inputs are a constexpr
 * array of ParametreTanimi. A kKatalog entry ties a method name to one such array, a result kind,
 * an optional record type for object results and an optional out-parameter array. Methods whose
 * inputs match share one array. metotKatalogu returns the whole table, metotBul finds one entry by
 * name, degerTuruAdi names a kind, and yalnizOkur answers from its own separate name list. All of
 * this data has static storage, so the spans, pointers and names handed out stay valid for the
 * whole run.
 */
#include "katalog.h"

#include <algorithm>
#include <array>

namespace zelvar
{

namespace
{

using T = DegerTuru;
// This is the record type of the session argument built by bilgi(). It is also the object result
// type of BuyukGetir and OturumAc.
constexpr std::string_view kSonuc = "baglantiu.TSonucBilgisi";

// Shorthand for a plain parameter; its nesneTipi is left empty.
constexpr ParametreTanimi p(std::string_view ad, DegerTuru t)
{
    return {ad, t, {}};
}
// Shorthand for a session parameter of kind Nesne typed as kSonuc. Only the parameter name varies
// between methods (bilgi, bilgim, BB, k, bil), and names go out exactly as written here.
constexpr ParametreTanimi bilgi(std::string_view ad)
{
    return {ad, T::Nesne, kSonuc};
}

// This array spells out its element type and size because an empty initializer gives class
// template argument deduction nothing to deduce from. Every other array takes its type and length
// from its elements.
constexpr std::array<ParametreTanimi, 0> kHic{};
// These are out-parameter lists for stream methods: the stream length as Int64, named boy or size
// depending on the method.
constexpr std::array kBoy{p("boy", T::Int64)};
constexpr std::array kSize{p("size", T::Int64)};

constexpr std::array kBuyukGetir{p("idsi", T::String)};
constexpr std::array kOturumAc{p("idsi", T::String), p("adi", T::String), p("sifre", T::String)};
constexpr std::array kAnahtar{p("anahtar", T::String)};
constexpr std::array kStokAraGetir{p("kod", T::String), bilgi("bilgi")};
constexpr std::array kCarino{p("carino", T::Integer)};
constexpr std::array kKampanyaliVer2{p("cario", T::Integer), p("satici", T::Integer)};
// The order of entries is the order of inputs. This list and kSepetGuncelle2 are identical except
// in the eleventh position, where "k" here is "_sepetsirano" there.
constexpr std::array kSepetEkle2{bilgi("bilgim"),          p("carino", T::Integer), p("stokno", T::Integer),
                                 p("barkod", T::String),   p("stokadi", T::String), p("miktar", T::Double),
                                 p("kdv", T::Double),      p("fiyat", T::Double),   p("ind1", T::Double),
                                 p("verenid", T::Integer), p("k", T::Integer),      p("ind2", T::Double),
                                 p("ind3", T::Double),     p("ind4", T::Double)};
constexpr std::array kStokno{p("stokno", T::Integer)};
constexpr std::array kSepetGuncelle2{bilgi("bilgim"),          p("carino", T::Integer),       p("stokno", T::Integer),
                                     p("barkod", T::String),   p("stokadi", T::String),       p("miktar", T::Double),
                                     p("kdv", T::Double),      p("fiyat", T::Double),         p("ind1", T::Double),
                                     p("verenid", T::Integer), p("_sepetsirano", T::Integer), p("ind2", T::Double),
                                     p("ind3", T::Double),     p("ind4", T::Double)};
constexpr std::array kSepetSatirSil{bilgi("bilgi"), p("satirno", T::Integer), p("aciklamam", T::String)};
constexpr std::array kBilgi{bilgi("bilgi")};
constexpr std::array kSepetSecimGuncelle{p("sirano", T::Integer), p("secim", T::Integer)};
constexpr std::array kKargolarVer{p("gn", T::Integer)};
// SiparisKaydet uses this list and returns Boolean.
constexpr std::array kSiparisKaydet{bilgi("BB"),
                                    p("_carino", T::Integer),
                                    p("_teslim", T::Integer),
                                    p("_kargo", T::Integer),
                                    p("_aciklama", T::String),
                                    p("_verenid", T::Integer),
                                    p("_kargoyeni", T::Integer)};
// Same as kSiparisKaydet with an Int64 "kontrol" appended. SiparisKaydet2 returns Integer instead
// of Boolean.
constexpr std::array kSiparisKaydet2{bilgi("BB"),
                                     p("_carino", T::Integer),
                                     p("_teslim", T::Integer),
                                     p("_kargo", T::Integer),
                                     p("_aciklama", T::String),
                                     p("_verenid", T::Integer),
                                     p("_kargoyeni", T::Integer),
                                     p("kontrol", T::Int64)};
constexpr std::array kBilgiCarino{bilgi("bilgi"), p("carino", T::Integer)};
constexpr std::array kKontrol{p("kontrol", T::Int64)};
constexpr std::array kHizliSiparis{bilgi("bilgi"), p("carino", T::Integer), p("satirlar", T::String)};
constexpr std::array kCarinoIdnosu{p("carino", T::Integer), p("idnosu", T::Integer)};
constexpr std::array kCarinoSiranosu{p("carino", T::Integer), p("siranosu", T::Integer)};
constexpr std::array kIdnosu{p("idnosu", T::Integer)};
constexpr std::array kSirano{p("sirano", T::Integer)};
// BakiyeDuzenle and BakiyeDegistir both use this list.
constexpr std::array kBakiyeDuzenle{
    bilgi("k"),           p("stokno", T::Integer), p("sepetsirano", T::Integer), p("siparissirano", T::Integer),
    p("Adet", T::Double), p("Bakiye", T::Double),  p("barkod", T::String)};
// Repeats kBakiyeDuzenle and appends "fiyat" and "ind" as Double.
constexpr std::array kBakiyeFiyatDegistir{
    bilgi("k"),           p("stokno", T::Integer), p("sepetsirano", T::Integer), p("siparissirano", T::Integer),
    p("Adet", T::Double), p("Bakiye", T::Double),  p("barkod", T::String),       p("fiyat", T::Double),
    p("ind", T::Double)};
constexpr std::array kCarinoStokno{p("carino", T::Integer), p("stokno", T::Integer)};
// The report's date bounds tarih1 and tarih2 are declared as Double, not String. The same holds in
// kRaporGetir.
constexpr std::array kRapor{bilgi("bilgi"), p("tarih1", T::Double), p("tarih2", T::Double)};
constexpr std::array kCariAra{bilgi("bil"), p("aranan", T::String)};
constexpr std::array kCariSepetVer{bilgi("bil"), p("n", T::Integer)};
constexpr std::array kBil{bilgi("bil")};
constexpr std::array kRaporGetir{p("raporno", T::Integer), p("bolum", T::Integer),    p("idno", T::Integer),
                                 p("carino", T::Integer),  p("saticiadi", T::String), p("tarih1", T::Double),
                                 p("tarih2", T::Double)};
constexpr std::array kSira{p("sira", T::Integer)};
constexpr std::array kMobilCariBilgisiGetir{p("sirano", T::Integer), p("_idsi", T::String)};
// The macro lets both mail methods share the same sixteen leading String fields without writing
// them twice. kMailGonserCariNormal adds "konu" after them. The macro is undefined straight after
// its two uses, so it does not reach the rest of the file.
#define ZELVAR_MAIL_ALANLARI                                                                                           \
    p("idsi", T::String), p("baslik", T::String), p("firmaadi", T::String), p("adres1", T::String),                    \
        p("adres2", T::String), p("ilce", T::String), p("sehir", T::String), p("telefon", T::String),                  \
        p("fax", T::String), p("vd", T::String), p("vn", T::String), p("yetkili", T::String),                          \
        p("kullaniciadi", T::String), p("sifre", T::String), p("mail", T::String), p("kargoambar", T::String)
constexpr std::array kMailGonserCari{ZELVAR_MAIL_ALANLARI};
constexpr std::array kMailGonserCariNormal{ZELVAR_MAIL_ALANLARI, p("konu", T::String)};
#undef ZELVAR_MAIL_ALANLARI
constexpr std::array kTekrarSiparisVer{bilgi("bilgi"), p("carino", T::Integer), p("idnosu", T::Integer)};

// Aggregate initialization fills each MetotTanimi in member order: name, inputs, result kind,
// result record type, outputs. Members left out at the end keep their empty defaults. Entries that
// have outputs but no record type pass {} for the type. Each std::array converts implicitly to a
// span over the static array. OturumAc's kAnahtar is the String out parameter that carries the
// session token. If two entries ever shared a name, metotBul would return the first one.
constexpr MetotTanimi kKatalog[] = {
    {"BuyukGetir", kBuyukGetir, T::Nesne, kSonuc},
    {"OturumAc", kOturumAc, T::Nesne, kSonuc, kAnahtar},
    {"StokAraGetir", kStokAraGetir, T::Tablo},
    {"YenilerVer2", kCarino, T::Tablo},
    {"KampanyaliVer2", kKampanyaliVer2, T::Tablo},
    {"AcilisEkranlarVer2", kHic, T::Nesne, "mobilstokunit.TAcilisEkranlariki"},
    {"SepetEkle2", kSepetEkle2, T::Integer},
    {"ResimVer5", kStokno, T::Akis, {}, kBoy},
    {"SepetVer2", kCarino, T::Tablo},
    {"CariVadeGunGecmismiBul", kCarino, T::String},
    {"SepetGuncelle2", kSepetGuncelle2, T::Integer},
    {"SepetSatirSil", kSepetSatirSil, T::Integer},
    {"SepetHepsiniSil", kBilgi, T::Integer},
    {"SepetSecimGuncelle", kSepetSecimGuncelle, T::Yok},
    {"TeslimVer", kHic, T::Tablo},
    {"KargoVer", kHic, T::Tablo},
    {"KargolarVer", kKargolarVer, T::Tablo},
    {"SiparisKaydet", kSiparisKaydet, T::Boolean},
    {"OncekiSiparisler", kCarino, T::Tablo},
    {"SiparisAyrintisi2", kCarinoIdnosu, T::Tablo},
    {"SiparisAytintisiDip", kCarinoSiranosu, T::Nesne, "baglantiu.TSiparisDipAyrinti"},
    {"CariEkstreVer", kCarino, T::Tablo},
    {"FaturaGetir", kCarinoIdnosu, T::Tablo},
    {"FaturaAltGetir", kIdnosu, T::Tablo},
    {"Tahsilat", kIdnosu, T::Tablo},
    {"SanalposSiranoVer", kIdnosu, T::Integer},
    {"SAnalPosPdfVer", kSirano, T::Akis, {}, kBoy},
    {"BakiyelerVer2", kCarino, T::Tablo},
    {"BakiyeDuzenle", kBakiyeDuzenle, T::Integer},
    {"BakiyeDegistir", kBakiyeDuzenle, T::Integer},
    {"BakiyeFiyatDegistir", kBakiyeFiyatDegistir, T::Integer},
    {"CariDurumVer", kCarino, T::String},
    {"TumSiparislerVer", kCarinoStokno, T::Tablo},
    {"RaporAlinanSiparisler", kRapor, T::Tablo},
    {"RaporEnCokSatilanStoklar", kRapor, T::Tablo},
    {"CariAra", kCariAra, T::Tablo},
    {"CariSepetVer", kCariSepetVer, T::Tablo},
    {"SepetSayisi", kBil, T::Integer},
    {"TusSonuclariVer", kBil, T::Nesne, "baglantiu.TTusSonuclari"},
    {"RaporGetir", kRaporGetir, T::Akis, {}, kSize},
    {"KayanYaziGetir", kHic, T::String},
    {"BannerResimVer", kHic, T::Akis, {}, kSize},
    {"BannerResimVer2", kHic, T::Akis, {}, kSize},
    {"BannerResimVer3", kHic, T::Akis, {}, kSize},
    {"BalonGetir", kBil, T::Tablo},
    {"AcilisReklamAdet", kHic, T::Integer},
    {"AcilisREklamVer", kSira, T::Nesne, "mobilstokunit.TAcilisEkran"},
    {"MobilCariBilgisiGetir", kMobilCariBilgisiGetir, T::Nesne, "mobilstokunit.TMobilCariBilgisi"},
    {"MailGonserCari", kMailGonserCari, T::Integer},
    {"MailGonserCariNormal", kMailGonserCariNormal, T::Integer},
    {"HizliSiparisEslestir", kHizliSiparis, T::Tablo},
    {"HizliSiparisEkle", kHizliSiparis, T::Integer},
    {"SepetDegisiklikVer", kBilgiCarino, T::Tablo, {}, kKontrol},
    {"SiparisKaydet2", kSiparisKaydet2, T::Integer},
    {"TekrarSiparisVer", kTekrarSiparisVer, T::Tablo},
    {"OturumKapat", kHic, T::Integer},
};

} // namespace

// The array converts to a span over static storage, so callers may keep it for the whole run.
// Iteration follows the table's order.
std::span<const MetotTanimi> metotKatalogu()
{
    return kKatalog;
}

// A linear scan with exact, case-sensitive comparison. For example, "SAnalPosPdfVer" is found, but
// "SanalPosPdfVer" gives nullptr. Any unknown or empty-matching-nothing name gives nullptr, so
// callers must check the result before using it.
const MetotTanimi* metotBul(std::string_view ad)
{
    for (const auto& m : kKatalog)
        if (m.ad == ad)
            return &m;
    return nullptr;
}

const char* degerTuruAdi(DegerTuru t)
{
    // There is no default label, so the switch lists every enumerator explicitly. The "?" after it
    // is reached only for a value outside the enumeration, such as one produced by static_cast.
    switch (t) {
    case T::Yok:
        return "none";
    case T::Integer:
        return "Integer";
    case T::Int64:
        return "Int64";
    case T::Double:
        return "Double";
    case T::String:
        return "string";
    case T::Boolean:
        return "Boolean";
    case T::Nesne:
        return "object";
    case T::Akis:
        return "stream";
    case T::Tablo:
        return "table";
    }
    return "?";
}

// This list is separate from kKatalog, so entering a method in the catalogue does not make it
// read-only. The check is an exact, case-sensitive std::find: "SepetVer2" gives true, while
// "SepetEkle2" and any name not listed give false.
bool yalnizOkur(std::string_view metot)
{
    // The declared size has to be kept in step with the names when the list changes. More
    // initializers than the size fail to compile.
    static constexpr std::array<std::string_view, 38> kOkuyanlar{"BuyukGetir",
                                                                 "StokAraGetir",
                                                                 "YenilerVer2",
                                                                 "KampanyaliVer2",
                                                                 "AcilisEkranlarVer2",
                                                                 "ResimVer5",
                                                                 "SepetVer2",
                                                                 "CariVadeGunGecmismiBul",
                                                                 "TeslimVer",
                                                                 "KargoVer",
                                                                 "KargolarVer",
                                                                 "OncekiSiparisler",
                                                                 "SiparisAyrintisi2",
                                                                 "SiparisAytintisiDip",
                                                                 "CariEkstreVer",
                                                                 "FaturaGetir",
                                                                 "FaturaAltGetir",
                                                                 "Tahsilat",
                                                                 "SAnalPosPdfVer",
                                                                 "BakiyelerVer2",
                                                                 "CariDurumVer",
                                                                 "TumSiparislerVer",
                                                                 "RaporAlinanSiparisler",
                                                                 "RaporEnCokSatilanStoklar",
                                                                 "CariAra",
                                                                 "CariSepetVer",
                                                                 "SepetSayisi",
                                                                 "TusSonuclariVer",
                                                                 "RaporGetir",
                                                                 "KayanYaziGetir",
                                                                 "BannerResimVer",
                                                                 "BannerResimVer2",
                                                                 "BannerResimVer3",
                                                                 "BalonGetir",
                                                                 "AcilisReklamAdet",
                                                                 "AcilisREklamVer",
                                                                 "MobilCariBilgisiGetir",
                                                                 "HizliSiparisEslestir"};
    return std::find(kOkuyanlar.begin(), kOkuyanlar.end(), metot) != kOkuyanlar.end();
}

} // namespace zelvar
