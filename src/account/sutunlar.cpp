/*
 * Builds the column tables of the account grids through the helper s. The helper turns a field
 * name, a caption, a width weight, a visibility state and a display type into a SutunTanimi. Each
 * table is a literal list in display order. Some tables then get a pass that matches field names
 * and sets footer counters, sums and alignment.
 */
#include "sutunlar.h"

namespace zelvar
{

namespace
{

using G = GosterimTuru;

// The three states map onto two flags. Gorunur is shown and offered; GizliSunulan is hidden but
// offered to the user; GizliSunulmayan is hidden and never offered.
enum Gorunum { Gorunur, GizliSunulan, GizliSunulmayan };

// Only a null caption falls back to the field name; any given string is used as it stands.
SutunTanimi s(const char* alan, const char* baslik, int agirlik, Gorunum g, G tur = G::Metin)
{
    SutunTanimi t;
    t.alan = QString::fromUtf8(alan);
    t.baslik = baslik ? QString::fromUtf8(baslik) : t.alan;
    t.agirlik = agirlik;
    // For example, GizliSunulan gives gorunur false and sunulan true, while GizliSunulmayan gives
    // false for both.
    t.gorunur = g == Gorunur;
    t.sunulan = g != GizliSunulmayan;
    t.tur = tur;
    return t;
}

// A column the table carries but that is never shown nor offered; its caption is its field.
SutunTanimi gizli(const char* alan, G tur = G::Metin)
{
    // Weight 1, no caption of its own, and never shown or offered.
    return s(alan, nullptr, 1, GizliSunulmayan, tur);
}

} // namespace

// CARINO and VERENIDNO have weight 0; every other column has weight 1. KUR and KURTL carry
// captions but are never shown or offered.
QList<SutunTanimi> oncekiSiparisSutunlari()
{
    return {
        s("CARINO", "", 0, GizliSunulmayan),
        s("IDNO", "Sipariş No", 1, Gorunur, G::Sayi),
        s("TARIH", "Tarih", 1, Gorunur),
        s("KUR", "Kur", 1, GizliSunulmayan),
        s("KURTL", "Kur TL", 1, GizliSunulmayan, G::Sayi),
        s("VERENIDNO", "", 0, GizliSunulmayan),
        s("KARGO", "Kargo Türü", 1, Gorunur),
        s("TESLIM", "Teslim", 1, Gorunur),
        s("VEREN", "Veren", 1, Gorunur),
        s("CARIKOD", "Cari Kod", 1, GizliSunulan),
        s("CARIADI", "Cari Adı", 1, GizliSunulan),
        s("VERGI", "Vergi Tutarı", 1, Gorunur, G::Sayi),
        s("NETTUTAR", "Net Tutar", 1, Gorunur, G::Sayi),
        s("TUTAR", "Tutar", 1, Gorunur, G::Sayi),
        s("DURUM", "Durum", 1, Gorunur),
        s("KARGOADI", "Kargo Adı", 1, Gorunur),
        s("VERENINNOTU", "Verenin Notu", 1, Gorunur),
        s("ALANNOTU", "Alanın Notu", 1, Gorunur),
    };
}

// The visible weights sum to 22. The stock description has 3 of them; barcode, finish code, OEM
// number and discount text have 2 each; the rest have 1.
QList<SutunTanimi> siparisSatirSutunlari()
{
    // SIPARISNO is offered but has weight 0. INDIRIMORANI2 to 4 and the other null captions show
    // their field names.
    QList<SutunTanimi> l = {
        s("VERILISTARIHI", "Sipariş Tarihi", 1, Gorunur),
        s("BARKOD", "Barkod", 2, Gorunur),
        s("FINISHKOD", "FinishKod", 2, Gorunur),
        s("OEMNO", "OEMNo", 2, Gorunur),
        s("STOKADI", "Stok Açıklama", 3, Gorunur),
        s("MIKTAR", "Miktar", 1, Gorunur, G::Sayi),
        s("BIRIMFIYAT", "Birim Fiyat", 1, Gorunur, G::Sayi),
        s("TUTAR", "Tutar", 1, Gorunur, G::Sayi),
        s("INDIRIMYAZI", "İn.Oranı%", 2, Gorunur),
        s("NETBIRIMFIYAT", "Net Fiyat", 1, Gorunur, G::Sayi),
        s("KDV", "KDV", 1, Gorunur, G::Sayi),
        s("VERGITUTARI", "Vergi Tutarı", 1, Gorunur, G::Sayi),
        s("NETTUTAR", "Net Tutar", 1, Gorunur, G::Sayi),
        s("VEREN", "Veren", 1, Gorunur),
        s("TESLIMEDILEN", "Teslim Edilen", 1, Gorunur, G::Sayi),
        s("KALAN", "Kalan Bakiye", 1, Gorunur, G::Sayi),
        // The user may show these.
        s("SIPARISNO", "Sipariş No", 0, GizliSunulan, G::Sayi),
        s("TARIH", "Tarih", 1, GizliSunulan),
        s("INDIRIMORANI1", "İn.Oranı%", 1, GizliSunulan, G::Sayi),
        s("INDIRIMORANI2", nullptr, 1, GizliSunulan, G::Sayi),
        s("INDIRIMORANI3", nullptr, 1, GizliSunulan, G::Sayi),
        s("INDIRIMORANI4", nullptr, 1, GizliSunulan, G::Sayi),
        s("KUR", "Kur", 1, GizliSunulan),
        s("SAAT", "Saat", 1, GizliSunulan),
        s("ACIKLAMA", "Açıklama", 1, GizliSunulan),
        s("OEM1", nullptr, 1, GizliSunulan),
        s("OEM2", nullptr, 1, GizliSunulan),
        s("OEM3", nullptr, 1, GizliSunulan),
        s("OEM4", nullptr, 1, GizliSunulan),
        s("DIGERADI", nullptr, 1, GizliSunulan),
        s("DPKOD", nullptr, 1, GizliSunulan),
        s("MARKA", "Marka", 1, GizliSunulan),
        s("MODEL", "Model", 1, GizliSunulan),
        s("ANAGRUP", "Ana Grup", 1, GizliSunulan),
        s("OZELKOD", "Özel Kod", 1, GizliSunulan),
        s("PKOD", nullptr, 1, GizliSunulan),
        // Never offered; the totals read INDIRIMTUTAR whether shown or not.
        gizli("SIRANO"),
        gizli("CARINO"),
        gizli("AKTAR"),
        gizli("STOKNO"),
        s("INDIRIMTUTAR", "İndirim Tutar", 1, GizliSunulmayan, G::Sayi),
        gizli("KURTL", G::Sayi),
        gizli("VERENIDNO"),
        gizli("TESLIMID"),
        gizli("KARGOID"),
        gizli("IDNO"),
        gizli("VERENSIRANO"),
        gizli("CARIKOD"),
        gizli("CARIADI"),
        gizli("STOK_STOKNO"),
        gizli("URETICIKODU"),
        gizli("TESLIM"),
        gizli("KARGO"),
    };
    // Footer flags are set after the list is built, by matching field names, so a renamed field
    // loses its footer flag.
    for (SutunTanimi& t : l) {
        // Footer: the number of lines under the order date, the ordered and the open quantity.
        if (t.alan == QLatin1String("VERILISTARIHI"))
            t.sayac = true;
        if (t.alan == QLatin1String("MIKTAR") || t.alan == QLatin1String("KALAN"))
            t.toplam = true;
        if (t.alan == QLatin1String("INDIRIMYAZI"))
            t.hizalama = Qt::AlignHCenter;
    }
    return l;
}

// Every column has weight 1 except CARINO and IDNO, which have 0 and are never offered.
QList<SutunTanimi> ekstreSutunlari()
{
    QList<SutunTanimi> l = {
        s("CARINO", "", 0, GizliSunulmayan),
        s("TARIH", "Tarih", 1, Gorunur),
        s("TURADI", "Tür Adı", 1, Gorunur),
        s("EVRAK", "Evrak No", 1, Gorunur),
        s("BORC", "Borç", 1, Gorunur, G::Sayi),
        s("ALACAK", "Alacak", 1, Gorunur, G::Sayi),
        s("KUR", "Kur", 1, Gorunur),
        s("BAKIYE", "Bakiye", 1, Gorunur, G::Sayi),
        s("D", nullptr, 1, Gorunur),
        s("IDNO", "", 0, GizliSunulmayan),
        s("ACIKLAMA", "Açıklama", 1, Gorunur),
    };
    // Debit and credit are summed in the footer, but the running balance is not. The D column is
    // centred.
    for (SutunTanimi& t : l) {
        if (t.alan == QLatin1String("BORC") || t.alan == QLatin1String("ALACAK"))
            t.toplam = true;
        if (t.alan == QLatin1String("D"))
            t.hizalama = Qt::AlignHCenter;
    }
    return l;
}

// Every column has weight 1. SATICIADI has a caption but is never shown or offered.
QList<SutunTanimi> faturaSutunlari()
{
    QList<SutunTanimi> l = {
        s("OEMNO", "Oem No", 1, Gorunur),
        s("STOKADI", "Açıklama", 1, Gorunur),
        s("FINISHKOD", "Finish Kod", 1, Gorunur),
        s("MARKA", "Marka", 1, Gorunur),
        s("MODEL", "Model", 1, Gorunur),
        s("ANAGRUP", "Ana Grup", 1, Gorunur),
        s("BIRIM", "Birim", 1, Gorunur),
        s("STOKHAR_MIKTAR", "Miktar", 1, Gorunur, G::Sayi),
        s("STOKHAR_TLBIRIMFIYATI", "Birim Fiyat", 1, Gorunur, G::Sayi),
        s("STOKHAR_TLTUTAR", "Tutar", 1, Gorunur, G::Sayi),
        s("STOKHAR_INDIRIM1", "%İnd1 ", 1, Gorunur, G::Sayi),
        s("STOKHAR_INDIRIM2", "%İnd2", 1, Gorunur, G::Sayi),
        s("KDV", "Kdv", 1, Gorunur, G::Sayi),
        s("STOKHAR_TOPLAMINDIRIM", "İndirim Tutarı", 1, Gorunur, G::Sayi),
        s("STOKHAR_TOPLAMMASRAF", "Masraf Toplamı", 1, Gorunur, G::Sayi),
        s("STOKHAR_NETTLBIRIMFIYATI", "Net Birim Fiyat", 1, Gorunur, G::Sayi),
        s("STOKHAR_NETTLTUTAR", "Net Tutar", 1, Gorunur, G::Sayi),
        // The user may show these.
        s("OZELKOD", "Özel Kod", 1, GizliSunulan),
        s("BARKOD", "Barkod", 1, GizliSunulan),
        s("STOKHAR_HAREKETTARIHI", "Tarih", 1, GizliSunulan),
        s("STOKHAR_HAREKETTIPI2", "Türü", 1, GizliSunulan),
        s("EVRAKNO", "Evrak No", 1, GizliSunulan),
        s("STOKHAR_TLVERGI", "Vergi", 1, GizliSunulan, G::Sayi),
        s("IRSALIYEEVRAKNO", "İrsaliye No", 1, GizliSunulan),
        s("STOKHAR_IRSTARIHI", "İrsaliye Tarihi", 1, GizliSunulan),
        s("SATIRACIKLMASI", "Açıklama", 1, GizliSunulan),
        s("STOKHAR_SAAT", "Saat", 1, GizliSunulan),
        s("STOKHAR_VADE", "Vade(Gün)", 1, GizliSunulan, G::Sayi),
        s("SIPARISEVRAKNO", "Sipariş EvrakNo", 1, GizliSunulan),
        s("SIPARISTARIHI", "Sipariş Tarihi", 1, GizliSunulan),
        s("IRSALIYETIP2", "İrsaliye Tipi", 1, GizliSunulan),
        // Never offered.
        s("STOKHAR_INDIRIM3", "%İnd3", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_INDIRIM4", "%İnd4", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_INDIRIM5", "%İnd5", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_INDIRIM6", "%İnd6", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_INDIRIM7", "%İnd7", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_INDIRIM8", "%İnd8", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_DOVIZBIRIMFIYATI", "Döviz Birim Fiyat", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_DOVIZVERGI", "Döviz Vergi", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_DOVIZTUTAR", "Döviz Tutar", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_PARTI", "Parti", 1, GizliSunulmayan),
        s("STOKHAR_BEDEN", "Beden", 1, GizliSunulmayan),
        s("STOKHAR_RENK", "Renk", 1, GizliSunulmayan),
        s("STOKHAR_MASRAF1", "%Masraf1", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_MASRAF2", "%Masraf2", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_DOVIZTOPLAMINDIRIM", "Döviz İndirim Tutar", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_DOVIZTOPLAMMASRAF", "Döviz Masraf Tutarı", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_NETDOVIZBIRIMFIYATI", "Net Döviz Birim Fiyat", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_NETDOVIZTUTAR", "Net Döviz Tutar", 1, GizliSunulmayan, G::Sayi),
        s("STOKHAR_KURTL", "KurTL", 1, GizliSunulmayan, G::Sayi),
        gizli("SIPARISTIPI"),
        gizli("IRSALIYETIPINO"),
        gizli("STOKCARIKOD"),
        gizli("SUBE_NO"),
        gizli("STOKHAR_CARINO"),
        gizli("KUR_KURSIMGE"),
        s("SATICIADI", "Satıcısı", 1, GizliSunulmayan),
        gizli("URETICIKODU"),
        gizli("DPKOD"),
        gizli("ENADI"),
        gizli("PKOD"),
        gizli("BELGENO"),
        gizli("IDNO"),
    };
    // The footer counts lines under the OEM number and sums only the quantity.
    for (SutunTanimi& t : l) {
        // Footer: the number of lines under the OEM number and the quantity's sum.
        if (t.alan == QLatin1String("OEMNO"))
            t.sayac = true;
        if (t.alan == QLatin1String("STOKHAR_MIKTAR"))
            t.toplam = true;
    }
    return l;
}

// Field names here contain Turkish letters and a space, and with null captions each heading reads
// exactly as its field.
QList<SutunTanimi> tahsilatSutunlari()
{
    // The field names are the captions.
    return {
        s("Tarih", nullptr, 1, Gorunur),       s("Türü", nullptr, 1, Gorunur),
        s("Cins", nullptr, 1, Gorunur),        s("EvrakNo", nullptr, 1, GizliSunulan),
        s("Vade", nullptr, 1, Gorunur),        s("Tutar", nullptr, 1, Gorunur, G::Sayi),
        s("Kur", nullptr, 1, GizliSunulmayan), s("KurTL", nullptr, 1, GizliSunulmayan, G::Sayi),
        s("Açıklama", nullptr, 1, Gorunur),    s("Döviz Tutar", nullptr, 1, GizliSunulmayan, G::Sayi),
        s("Ref", nullptr, 1, GizliSunulan),    s("Saat", nullptr, 1, GizliSunulan),
    };
}

} // namespace zelvar
