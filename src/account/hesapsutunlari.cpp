/*
 * Builds the column tables of the account grids. Every entry comes from s(), which turns a field
 * name, an optional caption, a width weight, a Gorunum value and a display type into a
 * SutunTanimi. The two order-line tables then go through siparisSatiriAltBilgisi for their footer
 * and alignment flags; the two report tables set their footer flags in place. Each call builds a
 * new list, so a caller may change what it gets without touching the others.
 */
#include "hesapsutunlari.h"

namespace zelvar
{

namespace
{

using G = GosterimTuru;

// gorunur is set only for Gorunur; sunulan is set for Gorunur and GizliSunulan and left false for
// GizliSunulmayan.
enum Gorunum { Gorunur, GizliSunulan, GizliSunulmayan };

// No caption: the grid shows the field name.
SutunTanimi s(const char* alan, const char* baslik, int agirlik, Gorunum g, G tur = G::Metin)
{
    // Fields not set here keep SutunTanimi's defaults; the footer flags and the alignment are set
    // afterwards by the callers.
    SutunTanimi t;
    t.alan = QString::fromLatin1(alan);
    t.baslik = baslik ? QString::fromUtf8(baslik) : QString();
    t.agirlik = agirlik;
    t.gorunur = g == Gorunur;
    t.sunulan = g != GizliSunulmayan;
    t.tur = tur;
    return t;
}

// Footer of the order-line grids: the number of lines under the order date, the sums of the
// ordered and of the remaining quantities.
void siparisSatiriAltBilgisi(QList<SutunTanimi>& l)
{
    for (auto& t : l) {
        // Matching is by field name, so a table that lacks one of these fields simply gets no such
        // footer item.
        if (t.alan == QLatin1String("VERILISTARIHI"))
            t.sayac = true;
        if (t.alan == QLatin1String("MIKTAR") || t.alan == QLatin1String("KALAN"))
            t.toplam = true;
        // INDIRIMYAZI is a Metin column, and only bakiyeSutunlari has it, so only that table gets
        // this centring.
        if (t.alan == QLatin1String("INDIRIMYAZI"))
            t.hizalama = Qt::AlignHCenter;
    }
}

} // namespace

QList<SutunTanimi> bakiyeSutunlari()
{
    // Differs from siparisHareketiSutunlari in the discount columns: here the visible rate is the
    // INDIRIMYAZI text, and INDIRIMORANI1 to 4 are hidden but offered. OEM3 also comes before
    // OEM2. Weight 0 goes only to columns that are neither shown nor offered.
    QList<SutunTanimi> l = {
        s("VERILISTARIHI", "Sipariş Tarihi", 1, Gorunur),
        s("SIRANO", nullptr, 0, GizliSunulmayan),
        s("SIPARISNO", "Sipariş No", 0, GizliSunulmayan),
        s("TARIH", "Tarih", 1, GizliSunulan),
        s("AKTAR", nullptr, 0, GizliSunulmayan),
        s("STOKNO", nullptr, 0, GizliSunulmayan),
        s("BARKOD", "Barkod", 2, Gorunur),
        s("FINISHKOD", "FinishKod", 2, Gorunur),
        s("OEMNO", "OEMNo", 2, Gorunur),
        s("STOKADI", "Stok Açıklama", 3, Gorunur),
        s("MIKTAR", "Miktar", 1, Gorunur, G::Sayi),
        s("BIRIMFIYAT", "Birim Fiyat", 1, Gorunur, G::Sayi),
        s("ILKFIYAT", "İlk Fiyat", 1, GizliSunulmayan, G::Sayi),
        s("TUTAR", "Tutar", 1, Gorunur, G::Sayi),
        s("INDIRIMYAZI", "İn.Oranı%", 2, Gorunur),
        s("INDIRIMORANI1", "İn.Oranı%", 1, GizliSunulan, G::Sayi),
        s("INDIRIMORANI2", nullptr, 1, GizliSunulan, G::Sayi),
        s("INDIRIMORANI3", nullptr, 1, GizliSunulan, G::Sayi),
        s("INDIRIMORANI4", nullptr, 1, GizliSunulan, G::Sayi),
        s("INDIRIMTUTAR", "İndirim Tutar", 1, GizliSunulmayan, G::Sayi),
        s("NETBIRIMFIYAT", "Net Fiyat", 1, Gorunur, G::Sayi),
        s("KDV", nullptr, 1, Gorunur, G::Sayi),
        s("VERGITUTARI", "Vergi Tutarı", 1, Gorunur, G::Sayi),
        s("NETTUTAR", "Net Tutar", 1, Gorunur, G::Sayi),
        s("KUR", "Kur", 1, GizliSunulan),
        s("KURTL", nullptr, 1, GizliSunulmayan, G::Sayi),
        s("VERENIDNO", nullptr, 1, GizliSunulmayan),
        s("SAAT", "Saat", 1, GizliSunulan),
        s("TESLIMID", nullptr, 1, GizliSunulmayan),
        s("KARGOID", nullptr, 1, GizliSunulmayan),
        s("ACIKLAMA", "Açıklama", 1, GizliSunulan),
        s("IDNO", nullptr, 1, GizliSunulmayan),
        s("VERENSIRANO", nullptr, 1, GizliSunulmayan),
        s("VEREN", "Veren", 1, Gorunur),
        s("CARIKOD", "Cari Kod", 1, GizliSunulmayan),
        s("CARIADI", "Cari Adı", 1, GizliSunulmayan),
        s("OEM1", nullptr, 1, GizliSunulan),
        s("OEM3", nullptr, 1, GizliSunulan),
        s("OEM2", nullptr, 1, GizliSunulan),
        s("OEM4", nullptr, 1, GizliSunulan),
        s("STOK_STOKNO", nullptr, 1, GizliSunulmayan),
        s("URETICIKODU", nullptr, 1, GizliSunulmayan),
        s("DIGERADI", nullptr, 1, GizliSunulan),
        s("DPKOD", nullptr, 1, GizliSunulan),
        s("MARKA", "Marka", 1, GizliSunulan),
        s("MODEL", "Model", 1, GizliSunulan),
        s("ANAGRUP", "Ana Grup", 1, GizliSunulan),
        s("OZELKOD", "Özel Kod", 1, GizliSunulan),
        s("PKOD", nullptr, 1, GizliSunulan),
        s("TESLIM", nullptr, 0, GizliSunulmayan),
        s("KARGO", nullptr, 0, GizliSunulmayan),
        s("TESLIMEDILEN", "Teslim Edilen", 1, Gorunur, G::Sayi),
        s("KALAN", "Kalan Bakiye", 1, Gorunur, G::Sayi),
        s("STOKHAR_NO", nullptr, 0, GizliSunulmayan),
        s("ELDEKI", "Eldeki", 1, GizliSunulmayan),
        s("DURUM", "Durum", 1, Gorunur, G::Ikon),
        s("ALINANSIPARIS", nullptr, 1, GizliSunulmayan, G::Sayi),
        s("VERILENSIPARIS", nullptr, 1, GizliSunulmayan, G::Sayi),
    };
    // The flags are added after the list is built, so both order-line tables get the same count
    // and the same two sums.
    siparisSatiriAltBilgisi(l);
    return l;
}

QList<SutunTanimi> siparisHareketiSutunlari()
{
    // Here INDIRIMORANI1 is the visible numeric rate column, INDIRIMORANI2 and 3 are hidden and
    // not offered, and neither INDIRIMORANI4 nor INDIRIMYAZI exists. Apart from the OEM order, the
    // rest matches bakiyeSutunlari.
    QList<SutunTanimi> l = {
        s("VERILISTARIHI", "Sipariş Tarihi", 1, Gorunur),
        s("SIRANO", nullptr, 0, GizliSunulmayan),
        s("SIPARISNO", "Sipariş No", 0, GizliSunulmayan),
        s("TARIH", "Tarih", 1, GizliSunulan),
        s("AKTAR", nullptr, 0, GizliSunulmayan),
        s("STOKNO", nullptr, 0, GizliSunulmayan),
        s("BARKOD", "Barkod", 2, Gorunur),
        s("FINISHKOD", "FinishKod", 2, Gorunur),
        s("OEMNO", "OEMNo", 2, Gorunur),
        s("STOKADI", "Stok Açıklama", 3, Gorunur),
        s("MIKTAR", "Miktar", 1, Gorunur, G::Sayi),
        s("BIRIMFIYAT", "Birim Fiyat", 1, Gorunur, G::Sayi),
        s("ILKFIYAT", "İlk Fiyat", 1, GizliSunulmayan, G::Sayi),
        s("TUTAR", "Tutar", 1, Gorunur, G::Sayi),
        s("INDIRIMORANI1", "İn.Oranı%", 1, Gorunur, G::Sayi),
        s("INDIRIMORANI2", nullptr, 1, GizliSunulmayan, G::Sayi),
        s("INDIRIMORANI3", nullptr, 1, GizliSunulmayan, G::Sayi),
        s("INDIRIMTUTAR", "İndirim Tutar", 1, GizliSunulmayan, G::Sayi),
        s("NETBIRIMFIYAT", "Net Fiyat", 1, Gorunur, G::Sayi),
        s("KDV", nullptr, 1, Gorunur, G::Sayi),
        s("VERGITUTARI", "Vergi Tutarı", 1, Gorunur, G::Sayi),
        s("NETTUTAR", "Net Tutar", 1, Gorunur, G::Sayi),
        s("KUR", "Kur", 1, GizliSunulan),
        s("KURTL", nullptr, 1, GizliSunulmayan, G::Sayi),
        s("VERENIDNO", nullptr, 1, GizliSunulmayan),
        s("SAAT", "Saat", 1, GizliSunulan),
        s("TESLIMID", nullptr, 1, GizliSunulmayan),
        s("KARGOID", nullptr, 1, GizliSunulmayan),
        s("ACIKLAMA", "Açıklama", 1, GizliSunulan),
        s("IDNO", nullptr, 1, GizliSunulmayan),
        s("VERENSIRANO", nullptr, 1, GizliSunulmayan),
        s("VEREN", "Veren", 1, Gorunur),
        s("CARIKOD", "Cari Kod", 1, GizliSunulmayan),
        s("CARIADI", "Cari Adı", 1, GizliSunulmayan),
        s("OEM1", nullptr, 1, GizliSunulan),
        s("OEM2", nullptr, 1, GizliSunulan),
        s("OEM3", nullptr, 1, GizliSunulan),
        s("OEM4", nullptr, 1, GizliSunulan),
        s("STOK_STOKNO", nullptr, 1, GizliSunulmayan),
        s("URETICIKODU", nullptr, 1, GizliSunulmayan),
        s("DIGERADI", nullptr, 1, GizliSunulan),
        s("DPKOD", nullptr, 1, GizliSunulan),
        s("MARKA", "Marka", 1, GizliSunulan),
        s("MODEL", "Model", 1, GizliSunulan),
        s("ANAGRUP", "Ana Grup", 1, GizliSunulan),
        s("OZELKOD", "Özel Kod", 1, GizliSunulan),
        s("PKOD", nullptr, 1, GizliSunulan),
        s("TESLIM", nullptr, 0, GizliSunulmayan),
        s("KARGO", nullptr, 0, GizliSunulmayan),
        s("TESLIMEDILEN", "Teslim Edilen", 1, Gorunur, G::Sayi),
        s("KALAN", "Kalan Bakiye", 1, Gorunur, G::Sayi),
        s("STOKHAR_NO", nullptr, 0, GizliSunulmayan),
        s("ELDEKI", "Eldeki", 1, GizliSunulmayan),
        s("DURUM", "Durum", 1, Gorunur, G::Ikon),
        s("ALINANSIPARIS", nullptr, 1, GizliSunulmayan, G::Sayi),
        s("VERILENSIPARIS", nullptr, 1, GizliSunulmayan, G::Sayi),
    };
    siparisSatiriAltBilgisi(l);
    return l;
}

// CARIADI has weight 4, twice that of the other visible columns, so proportional sizing gives it
// twice their share.
QList<SutunTanimi> alinanSiparisSutunlari()
{
    // Captions are the field names. The salesperson is shown as the group, not as a column.
    QList<SutunTanimi> l = {
        s("TARIH", nullptr, 2, Gorunur),
        s("VERGI", nullptr, 2, Gorunur, G::Sayi),
        s("NETTUTAR", nullptr, 2, Gorunur, G::Sayi),
        s("TUTAR", nullptr, 2, Gorunur, G::Sayi),
        s("KARGO", nullptr, 2, Gorunur),
        s("TESLIM", nullptr, 2, Gorunur),
        s("VEREN", nullptr, 2, Gorunur),
        s("CARIKOD", nullptr, 2, Gorunur),
        s("CARIADI", nullptr, 4, Gorunur),
        s("DURUM", nullptr, 2, Gorunur),
        s("KARGOADI", nullptr, 2, Gorunur),
        s("SATICIADI", nullptr, 2, GizliSunulmayan),
        s("IDNO", nullptr, 1, GizliSunulmayan, G::Sayi),
        s("CARINO", nullptr, 1, GizliSunulmayan),
        s("KUR", nullptr, 1, GizliSunulmayan),
        s("KURTL", nullptr, 1, GizliSunulmayan, G::Sayi),
        s("VERENIDNO", nullptr, 1, GizliSunulmayan),
    };
    // TARIH carries the line count and TUTAR the only sum; VERGI and NETTUTAR are numeric but get
    // no total.
    for (auto& t : l) {
        if (t.alan == QLatin1String("TARIH"))
            t.sayac = true;
        if (t.alan == QLatin1String("TUTAR"))
            t.toplam = true;
    }
    return l;
}

QList<SutunTanimi> satilanStokSutunlari()
{
    // ADI has weight 4, against 2 for most columns and 1 for MIKTAR.
    QList<SutunTanimi> l = {
        s("BARKOD", nullptr, 2, Gorunur),
        s("KOD", nullptr, 2, Gorunur),
        s("ADI", nullptr, 4, Gorunur),
        s("DEPARTMAN", nullptr, 2, Gorunur),
        s("MIKTAR", nullptr, 1, Gorunur, G::Sayi),
        s("NETTUTAR", nullptr, 2, Gorunur, G::Sayi),
        s("TLVERGI", nullptr, 2, Gorunur, G::Sayi),
        s("TUTAR", nullptr, 2, Gorunur, G::Sayi),
    };
    // Every numeric column is summed (MIKTAR, NETTUTAR, TLVERGI and TUTAR), and every other column
    // has its flag set to false.
    for (auto& t : l)
        t.toplam = t.tur == G::Sayi;
    return l;
}

} // namespace zelvar
