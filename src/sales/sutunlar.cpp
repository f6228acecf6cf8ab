#include "sutunlar.h"

namespace zelvar
{

namespace
{

using G = GosterimTuru;

SutunTanimi s(const char* alan, bool gorunur, G tur = G::Metin, const char* baslik = nullptr)
{
    SutunTanimi t;
    t.alan = QString::fromLatin1(alan);
    t.baslik = baslik ? QString::fromUtf8(baslik) : t.alan;
    t.gorunur = gorunur;
    // The hidden fields are shown in the side panel; the column menu does not offer them.
    t.sunulan = gorunur;
    t.tur = tur;
    return t;
}

} // namespace

QList<SutunTanimi> cariSutunlari()
{
    // The shown columns say what they hold in words; the hidden ones feed the side panel.
    SutunTanimi carikod = s("CARIKOD", true, G::Metin, "Cari Kodu");
    carikod.sayac = true; // footer: the number of customers listed
    return {
        carikod,
        s("CARIADI", true, G::Metin, "Cari Adı"),
        s("SATICISI", true, G::Metin, "Satıcısı"),
        s("TLBAKIYE", true, G::Sayi, "Bakiye (TL)"),
        s("DURUM", true, G::Metin, "Durum"),
        s("SEPET", true, G::Sayi, "Sepette"),
        s("ALINDI", true, G::Sayi, "Yeni Alınan"),
        s("ONAYLANDI", true, G::Sayi, "Onaylanan"),
        s("GORULDU", true, G::Sayi, "Görülen"),
        s("HAZIRLANDI", true, G::Sayi, "Hazırlanan"),
        s("PARCALIHAZIRLANDI", true, G::Sayi, "Eksik Hazırlanan"),
        s("CARINO", false),
        s("OZELKOD", false),
        s("KOD1", false),
        s("KOD2", false),
        s("KOD3", false),
        s("KOD4", false),
        s("KOD5", false),
        s("TEL1", false),
        s("TEL2", false),
        s("ILCE", false),
        s("IL", false),
        s("GSM", false),
        s("YETKILI", false),
        s("INDIRIM", false),
        s("VADE", false),
        s("VADEKONTROLGUN", false),
        s("VADEKONTROLAY", false),
        s("VERGIDAIRESI", false),
        s("VERGINO", false),
        s("ADRES1", false),
        s("ADRES2", false),
        s("ANAGRUP", false),
        s("ALTGRUP", false),
        s("FAX1", false),
        s("FAX2", false),
        s("EMAIL", false),
    };
}

} // namespace zelvar
