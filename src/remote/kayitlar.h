/*
 * Defines the server records with X-macros. Each record's field list is a macro that takes another
 * macro. ZELVAR_KAYIT_GOVDESI expands that list twice: once with ZELVAR_ALAN_UYESI to declare a
 * getter, a setter and an F-prefixed member for each field, and once with ZELVAR_ALAN_GEZ to build
 * alanlariGez, which passes a visitor each field's name and value in list order. Every record
 * derives from Kayit, which supplies a virtual type name and lets a record be owned through a base
 * pointer. JsonYazici::kayit serializes records through alanlariGez, and kopyasi makes heap copies
 * through Kopyala.
 */
#pragma once

// Records exchanged with the application server. Each record lists its fields once, in
// declaration order; that list generates the private F-fields, the properties, the copy and
// the walk that the wire code uses, so the order on the wire cannot drift from the class.

#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace zelvar
{

// Common base so a command can own an object result of any record class.
class Kayit
{
public:
    // The destructor is virtual so that deleting a record through a Kayit pointer, for example
    // from a std::unique_ptr<Kayit>, runs the derived destructor and releases its QString and
    // QList members.
    virtual ~Kayit() = default;
    // Each record overrides this to return its kTipAdi. That is the qualified name JsonYazici
    // writes as "type".
    virtual const char* tipAdi() const = 0;
    // The base carries no state, so records compare by their own fields only.
    bool operator==(const Kayit&) const { return true; }

protected:
    // The constructors and copy assignment are protected, so no code outside a record can create a
    // bare Kayit or copy-assign through the base. The defaulted copy assignment that Kopyala uses
    // in each derived class can still call them.
    Kayit() = default;
    Kayit(const Kayit&) = default;
    Kayit& operator=(const Kayit&) = default;
};

// Expands one field into a getter named exactly like the field, a setter that takes its argument
// by value and moves it in, and a private member F<ad> initialized to ilk. For example, X(int,
// Sirano, 0) yields Sirano(), setSirano(int) and int FSirano = 0. The expansion ends in the
// private section, so anything placed after it in a class body would be private.
#define ZELVAR_ALAN_UYESI(tip, ad, ilk)                                                                                \
public:                                                                                                                \
    const tip& ad() const                                                                                              \
    {                                                                                                                  \
        return F##ad;                                                                                                  \
    }                                                                                                                  \
    void set##ad(tip deger)                                                                                            \
    {                                                                                                                  \
        F##ad = std::move(deger);                                                                                      \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    tip F##ad = ilk;

// Stringizing plus literal concatenation build the name: for Sirano, "F" #ad becomes "FSirano", so
// visitors see the F-prefixed names. The type and default arguments are ignored here. z is the
// forwarding-reference visitor parameter of alanlariGez.
#define ZELVAR_ALAN_GEZ(tip, ad, ilk) z("F" #ad, F##ad);

// kTipAdi is static so that templates such as JsonYazici::kayit can read T::kTipAdi without an
// object, while tipAdi serves code that holds only a Kayit. Kopyala relies on the defaulted copy
// assignment and copies every field. alanlariGez comes in const and non-const forms: the non-const
// form hands the visitor mutable members, so it can fill a record. The defaulted operator== first
// compares the Kayit base, which always returns true, and then each field in order. The field
// expansion comes last because it leaves the access level private.
#define ZELVAR_KAYIT_GOVDESI(Sinif, ALANLAR, tip)                                                                      \
public:                                                                                                                \
    static constexpr const char* kTipAdi = tip;                                                                        \
    const char* tipAdi() const override                                                                                \
    {                                                                                                                  \
        return kTipAdi;                                                                                                \
    }                                                                                                                  \
    /* Field-by-field copy; copying a record into itself changes nothing. */                                           \
    void Kopyala(const Sinif& source)                                                                                  \
    {                                                                                                                  \
        if (&source != this)                                                                                           \
            *this = source;                                                                                            \
    }                                                                                                                  \
    template <typename Z> void alanlariGez(Z&& z)                                                                      \
    {                                                                                                                  \
        ALANLAR(ZELVAR_ALAN_GEZ)                                                                                       \
    }                                                                                                                  \
    template <typename Z> void alanlariGez(Z&& z) const                                                                \
    {                                                                                                                  \
        ALANLAR(ZELVAR_ALAN_GEZ)                                                                                       \
    }                                                                                                                  \
    bool operator==(const Sinif&) const = default;                                                                     \
    ALANLAR(ZELVAR_ALAN_UYESI)

// Session record: who is signed in, for which dealer account, from which workstation.
#define ZELVAR_TSONUCBILGISI_ALANLARI(X)                                                                               \
    X(QString, BILGISAYARID, QString())                                                                                \
    X(QString, SaticiMail, QString())                                                                                  \
    X(int, Sirano, 0)                                                                                                  \
    X(QString, CariAdi, QString())                                                                                     \
    X(QString, SIFRE, QString())                                                                                       \
    X(int, SaticiNo, 0)                                                                                                \
    X(int, CARINO, 0)                                                                                                  \
    X(int, AKTIF, 0)                                                                                                   \
    X(QString, Kullanicimail, QString())                                                                               \
    X(QString, ADI, QString())                                                                                         \
    X(QString, SaticiTelefon, QString())                                                                               \
    X(QString, carikod, QString())                                                                                     \
    X(bool, Varmi, false)                                                                                              \
    X(QString, SaticiAdi, QString())                                                                                   \
    X(QString, BilgiSayarAdi, QString())                                                                               \
    X(QString, Disip, QString())                                                                                       \
    X(QString, Icip, QString())                                                                                        \
    X(QString, BilgisayarKullanici, QString())                                                                         \
    X(int, MusteriTipi, 1)                                                                                             \
    X(int, Version, 1)

// MusteriTipi and Version default to 1, while the other fields default to empty or zero. A
// default-constructed record therefore serializes with "FMusteriTipi":1 and "FVersion":1.
class TSonucBilgisi final : public Kayit
{
    // The macro opens with public:, so the class's default private access applies to nothing here.
    ZELVAR_KAYIT_GOVDESI(TSonucBilgisi, ZELVAR_TSONUCBILGISI_ALANLARI, "baglantiu.TSonucBilgisi")
};

// Footer of one order.
#define ZELVAR_TSIPARISDIPAYRINTI_ALANLARI(X)                                                                          \
    X(QString, SizinMesaj, QString())                                                                                  \
    X(QString, Durumu, QString())                                                                                      \
    X(QString, Veren, QString())                                                                                       \
    X(QString, Kargo, QString())                                                                                       \
    X(QString, BizimMesaj, QString())                                                                                  \
    X(QString, TeslimCinsi, QString())                                                                                 \
    X(QString, KargoCinsi, QString())                                                                                  \
    X(QString, SaticiNotu, QString())

// Every field is a QString defaulting to empty. The catalogue names this type as the object result
// of SiparisAytintisiDip.
class TSiparisDipAyrinti final : public Kayit
{
    ZELVAR_KAYIT_GOVDESI(TSiparisDipAyrinti, ZELVAR_TSIPARISDIPAYRINTI_ALANLARI, "baglantiu.TSiparisDipAyrinti")
};

// Numbers of orders by state, for the staff console buttons.
#define ZELVAR_TTUSSONUCLARI_ALANLARI(X)                                                                               \
    X(int, Alindi, 0)                                                                                                  \
    X(int, Onaylandi, 0)                                                                                               \
    X(int, ParcaliHazirlandi, 0)                                                                                       \
    X(int, SevkEdildi, 0)                                                                                              \
    X(int, Hazirlandi, 0)                                                                                              \
    X(int, Goruldu, 0)

// Every field is an int defaulting to 0. The catalogue names this type as the object result of
// TusSonuclariVer.
class TTusSonuclari final : public Kayit
{
    ZELVAR_KAYIT_GOVDESI(TTusSonuclari, ZELVAR_TTUSSONUCLARI_ALANLARI, "baglantiu.TTusSonuclari")
};

// Dealer account card found for a workstation identifier.
#define ZELVAR_TMOBILCARIBILGISI_ALANLARI(X)                                                                           \
    X(QString, BILGISAYARID, QString())                                                                                \
    X(QString, SEHIR, QString())                                                                                       \
    X(QString, FAX1, QString())                                                                                        \
    X(QString, SATICIMAIL, QString())                                                                                  \
    X(QString, SATICIADI, QString())                                                                                   \
    X(QString, CARIADI, QString())                                                                                     \
    X(QString, EMAIL, QString())                                                                                       \
    X(QString, VERGIDAIRESI, QString())                                                                                \
    X(QString, YETKILI, QString())                                                                                     \
    X(QString, AltGrup, QString())                                                                                     \
    X(QString, TEL2, QString())                                                                                        \
    X(QString, SIFRE, QString())                                                                                       \
    X(QString, GSM, QString())                                                                                         \
    X(QString, TEL1, QString())                                                                                        \
    X(QString, ADRES2, QString())                                                                                      \
    X(double, TLBORC, 0.0)                                                                                             \
    X(double, TLALACAK, 0.0)                                                                                           \
    X(QString, ADRES1, QString())                                                                                      \
    X(QString, ULKE, QString())                                                                                        \
    X(QString, AnaGrup, QString())                                                                                     \
    X(int, CARINO, 0)                                                                                                  \
    X(double, TLBAKIYE, 0.0)                                                                                           \
    X(QString, VERGINO, QString())                                                                                     \
    X(QString, MAIL, QString())                                                                                        \
    X(QString, OzelKod, QString())                                                                                     \
    X(QString, KULLANICIADI, QString())                                                                                \
    X(QString, SATICITELEFON, QString())                                                                               \
    X(QString, CARIKOD, QString())                                                                                     \
    X(QString, FAX2, QString())                                                                                        \
    X(QString, ILCE, QString())

// Mixes text fields, three double balances (TLBORC, TLALACAK, TLBAKIYE) and the int CARINO. The
// field list is in wire order, not alphabetical, so reordering it changes what is sent. The
// catalogue names this type as the result of MobilCariBilgisiGetir.
class TMobilCariBilgisi final : public Kayit
{
    ZELVAR_KAYIT_GOVDESI(TMobilCariBilgisi, ZELVAR_TMOBILCARIBILGISI_ALANLARI, "mobilstokunit.TMobilCariBilgisi")
};

// One opening screen or announcement; Resim holds JPEG bytes as hexadecimal text.
#define ZELVAR_TACILISEKRAN_ALANLARI(X)                                                                                \
    X(int, SiraNo, 0)                                                                                                  \
    X(QString, Resim, QString())                                                                                       \
    X(QString, Baslik, QString())                                                                                      \
    X(QString, Arama, QString())

// Serves both as the element type of TAcilisEkranlariki and as the result of AcilisREklamVer. It
// has to be a complete type before TAcilisEkranlariki declares its QList<TAcilisEkran> member.
class TAcilisEkran final : public Kayit
{
    ZELVAR_KAYIT_GOVDESI(TAcilisEkran, ZELVAR_TACILISEKRAN_ALANLARI, "mobilstokunit.TAcilisEkran")
};

// The whole announcement set returned in one call.
#define ZELVAR_TACILISEKRANLARIKI_ALANLARI(X) X(QList<TAcilisEkran>, Ekranlar, QList<TAcilisEkran>())

// Its single field is a list of nested records, which the QList overload of AlanYazici writes as
// an array of full records. All of them share one id counter: the outer record gets 1, and three
// screens get 2, 3 and 4. An empty list is written as [].
class TAcilisEkranlariki final : public Kayit
{
    ZELVAR_KAYIT_GOVDESI(TAcilisEkranlariki, ZELVAR_TACILISEKRANLARIKI_ALANLARI, "mobilstokunit.TAcilisEkranlariki")
};

// A fresh copy of a record, for handing to a proxy that takes ownership of its arguments.
template <typename T> std::unique_ptr<T> kopyasi(const T& kaynak)
{
    // make_unique constructs T with its defaults, and Kopyala then overwrites every field. T must
    // therefore be a default-constructible record class that provides Kopyala. Because the target
    // is a new object, the self-copy check in Kopyala never skips the copy here.
    auto k = std::make_unique<T>();
    k->Kopyala(kaynak);
    return k;
}

} // namespace zelvar
