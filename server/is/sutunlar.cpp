/*
 * Turns query rows into table answers, converting each cell by its table column's declared kind.
 * Also defines the order-line column layout shared by several answers, together with its matching
 * SELECT list, and builds column sub-lists from a source layout by name or range. satirlariYaz
 * walks the query and hands each cell to hucreYaz, except a discount-text column, which it builds
 * from four rate columns of the row. The column array and the SELECT list must match position for
 * position, because query column i fills table column i. Column lookups throw logic_error on an
 * unknown name.
 */
#include "sutunlar.h"

#include "para.h"

#include <QSqlRecord>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace zelvar::is
{

using A = AlanTuru;

void hucreYaz(TabloYazici& t, const SutunTanimi& s, const QVariant& v)
{
    // A null becomes an empty cell whatever the column kind.
    if (v.isNull()) {
        t.bos();
        return;
    }
    switch (s.tur) {
    case A::Integer:
    case A::LargeInt:
        t.tamsayi(v.toLongLong());
        return;
    case A::Float:
    case A::Currency:
        t.ondalik(v.toDouble());
        return;
    case A::Boolean:
        // Any non-zero number is true.
        t.mantiksal(v.toLongLong() != 0);
        return;
    case A::Date: {
        const QString m = v.toString();
        // The first ten characters (YYYY-MM-DD) of a date or date-time value are kept; anything
        // shorter becomes an empty cell.
        if (m.size() >= 10)
            t.metin(QStringView(m).left(10));
        else
            t.bos();
        return;
    }
    case A::DateTime: {
        QString m = v.toString();
        // A bare date is given midnight. The result is cut to 19 characters and character 10 is
        // forced to 'T', so "YYYY-MM-DD hh:mm:ss" and forms with fractional seconds both come out
        // as "YYYY-MM-DDThh:mm:ss".
        if (m.size() == 10)
            m += QStringLiteral("T00:00:00");
        if (m.size() >= 19) {
            m.truncate(19);
            m[10] = QLatin1Char('T');
            t.metin(m);
        } else {
            t.bos();
        }
        return;
    }
    case A::Time: {
        const QString m = v.toString();
        // From a value of 19 or more characters, characters 11 to 18 (hh:mm:ss) are taken. An
        // 8-character value is treated as a time already, and any other length becomes an empty
        // cell.
        if (m.size() >= 19)
            t.metin(QStringView(m).mid(11, 8));
        else if (m.size() == 8)
            t.metin(m);
        else
            t.bos();
        return;
    }
    case A::String:
    case A::Memo:
    case A::Bcd:
        t.metin(v.toString());
        return;
    case A::Blob:
        // Binary data is sent as Base64 text.
        t.metinUtf8(v.toByteArray().toBase64().toStdString());
        return;
    }
    // Reached only for a kind value outside the listed enumerators.
    t.bos();
}

void satirlariYaz(TabloYazici& t, Sorgu& q)
{
    const auto& sutunlar = t.sutunlar();
    // -1 marks a column that the table does not have.
    int yazi = -1;
    int oran[4] = {-1, -1, -1, -1};
    for (int i = 0; i < int(sutunlar.size()); ++i) {
        const char* ad = sutunlar[size_t(i)].ad;
        if (std::strcmp(ad, "INDIRIMYAZI") == 0)
            yazi = i;
        for (int k = 0; k < 4; ++k)
            if (std::strcmp(ad, ("INDIRIMORANI" + std::to_string(k + 1)).c_str()) == 0)
                oran[k] = i;
    }
    // The discount text is computed only when all five columns exist. Otherwise INDIRIMYAZI, if
    // present, is copied from the query like any other column.
    const bool yaziHesapla = yazi >= 0 && oran[0] >= 0 && oran[1] >= 0 && oran[2] >= 0 && oran[3] >= 0;
    // The counts are checked before any row is read, so a SELECT that does not match the table
    // fails at once instead of writing shifted cells.
    if (q.ham().record().count() != int(sutunlar.size()))
        throw std::logic_error("sorgunun sütun sayısı tablonunkine uymuyor");
    while (q.sonraki()) {
        t.satirBasla();
        for (int i = 0; i < int(sutunlar.size()); ++i) {
            // The query's own value at this position is ignored; the order-line SELECT puts ''
            // there.
            if (i == yazi && yaziHesapla) {
                t.metin(
                    IndirimYazisi({q.ondalik(oran[0]), q.ondalik(oran[1]), q.ondalik(oran[2]), q.ondalik(oran[3])}));
                continue;
            }
            hucreYaz(t, sutunlar[size_t(i)], q.deger(i));
        }
        t.satirBitir();
    }
}

namespace
{

// Position n here must match item n of siparisSatiriSecimi's SELECT list. Both have 60 entries.
constexpr SutunTanimi kSiparisSatiri[] = {
    {"VERILISTARIHI", A::DateTime},
    {"SIRANO", A::Integer},
    {"SIPARISNO", A::Integer},
    {"CARINO", A::Integer},
    {"TARIH", A::Date},
    {"AKTAR", A::Integer},
    {"STOKNO", A::Integer},
    {"BARKOD", A::String, 30},
    {"FINISHKOD", A::String, 30},
    {"OEMNO", A::String, 30},
    {"STOKADI", A::String, 100},
    {"MIKTAR", A::Float},
    {"BIRIMFIYAT", A::Float},
    {"ILKFIYAT", A::Float},
    {"TUTAR", A::Float},
    {"INDIRIMYAZI", A::String, 50},
    {"INDIRIMORANI1", A::Float},
    {"INDIRIMORANI2", A::Float},
    {"INDIRIMORANI3", A::Float},
    {"INDIRIMORANI4", A::Float},
    {"INDIRIMTUTAR", A::Float},
    {"NETBIRIMFIYAT", A::Float},
    {"KDV", A::Integer},
    {"VERGITUTARI", A::Float},
    {"NETTUTAR", A::Float},
    {"KUR", A::String, 5},
    {"KURTL", A::Float},
    {"VERENIDNO", A::Integer},
    {"SAAT", A::Time},
    {"TESLIMID", A::Integer},
    {"KARGOID", A::Integer},
    {"ACIKLAMA", A::String, 200},
    {"IDNO", A::Integer},
    {"VERENSIRANO", A::Integer},
    {"VEREN", A::String, 50},
    {"CARIKOD", A::String, 25},
    {"CARIADI", A::String, 100},
    {"OEM1", A::String, 30},
    {"OEM2", A::String, 30},
    {"OEM3", A::String, 30},
    {"OEM4", A::String, 30},
    {"STOK_STOKNO", A::Integer},
    {"URETICIKODU", A::String, 30},
    {"DIGERADI", A::String, 100},
    {"DPKOD", A::String, 30},
    {"MARKA", A::String, 50},
    {"MODEL", A::String, 50},
    {"ANAGRUP", A::String, 50},
    {"OZELKOD", A::String, 30},
    {"PKOD", A::String, 30},
    {"TESLIM", A::String, 50},
    {"KARGO", A::String, 50},
    {"TESLIMEDILEN", A::Float},
    {"KALAN", A::Float},
    {"STOKHAR_NO", A::Integer},
    {"ELDEKI", A::String, 20},
    {"DURUM", A::Integer},
    {"ALINANSIPARIS", A::Float},
    {"VERILENSIPARIS", A::Float},
    {"SIPARISDURUMU", A::String, 30},
};

} // namespace

const std::span<const SutunTanimi> kSiparisSatiriSutunlari(kSiparisSatiri, std::size(kSiparisSatiri));

QString siparisSatiriSecimi()
{
    // Some sources fill several columns. o.tarih fills VERILISTARIHI, TARIH and SAAT, and the Time
    // conversion takes the clock part for SAAT. l.idno fills SIPARISNO and IDNO, l.stokadi fills
    // ACIKLAMA, and AKTAR is always 0. A missing delivery or cargo row (LEFT JOIN) gives null, and
    // so an empty cell. The trailing space lets callers append WHERE or ORDER BY.
    return QStringLiteral(
        "SELECT o.tarih, l.sirano, l.idno, o.carino, o.tarih, 0, l.stokno, l.barkod, s.finishkod, s.oemno, "
        "l.stokadi, l.miktar, l.birimfiyat, l.ilkfiyat, l.tutar, '', l.ind1, l.ind2, l.ind3, l.ind4, "
        "l.indirimtutar, l.netbirimfiyat, l.kdv, l.vergitutari, l.nettutar, o.kur, o.kurtl, o.verenid, o.tarih, "
        "o.teslimid, o.kargoid, l.stokadi, l.idno, o.verenid, o.veren, c.carikod, c.cariadi, s.oem1, s.oem2, "
        "s.oem3, s.oem4, l.stokno, s.ureticikodu, s.digeradi, s.dpkod, s.marka, s.model, s.anagrup, s.ozelkod, "
        "s.pkod, te.adi, kt.adi, l.teslimedilen, l.kalan, l.sirano, s.kalan, s.durum, s.alinansiparis, "
        "s.verilensiparis, CASE o.durum WHEN 2 THEN 'Alındı' WHEN 3 THEN 'Onaylandı' WHEN 4 THEN 'Görüldü' "
        "WHEN 5 THEN 'Parçalı Hazırlandı' WHEN 6 THEN 'Hazırlandı' WHEN 7 THEN 'Sevk Edildi' ELSE '' END "
        "FROM siparis_satir l JOIN siparis o ON o.idno = l.idno JOIN stok s ON s.stokno = l.stokno "
        "JOIN cari c ON c.carino = o.carino LEFT JOIN teslim te ON te.sirano = o.teslimid "
        "LEFT JOIN kargo_tur kt ON kt.sirano = o.kargoid ");
}

namespace
{

size_t sutunSirasi(std::span<const SutunTanimi> kaynak, std::string_view ad)
{
    // A linear search that returns the first column with that name.
    const auto it = std::find_if(kaynak.begin(), kaynak.end(), [ad](const SutunTanimi& s) { return s.ad == ad; });
    if (it == kaynak.end())
        throw std::logic_error("sütun yok: " + std::string(ad));
    return size_t(it - kaynak.begin());
}

} // namespace

std::vector<SutunTanimi> sutunAraligi(std::span<const SutunTanimi> kaynak, std::string_view ilk, std::string_view son,
                                      std::initializer_list<std::string_view> haric)
{
    std::vector<SutunTanimi> sonuc;
    const size_t sonSira = sutunSirasi(kaynak, son);
    // The range is inclusive. Both names must exist or logic_error is thrown, and if son comes
    // before ilk the result is empty.
    for (size_t i = sutunSirasi(kaynak, ilk); i <= sonSira; ++i)
        if (std::find(haric.begin(), haric.end(), kaynak[i].ad) == haric.end())
            sonuc.push_back(kaynak[i]);
    return sonuc;
}

std::vector<SutunTanimi> sutunlarAdla(std::span<const SutunTanimi> kaynak,
                                      std::initializer_list<std::string_view> adlar)
{
    std::vector<SutunTanimi> sonuc;
    for (std::string_view ad : adlar)
        sonuc.push_back(kaynak[sutunSirasi(kaynak, ad)]);
    return sonuc;
}

} // namespace zelvar::is
