/*
 * Encodes and decodes the JSON wire between client and server: four-byte big-endian length
 * prefixes, parsed frames, typed reads that throw UzakHata with a caller-chosen error kind,
 * marshalled records, result tables checked cell by cell against their column kinds, and the
 * request, answer and error envelopes. A JsonDeger is a simdjson element copied byte for byte into
 * an opaque sixteen-byte slot, and it points into the parser of the JsonBelge it came from, so it
 * must not outlive that frame or the next coz on it. The writers open an envelope and leave it for
 * the caller to fill, and the matching Bitir call closes it.
 */
#include "tel.h"

#include "jsonyazici.h"

#include <simdjson.h>

#include <cstring>
#include <limits>

namespace zelvar
{

// The message is kept as UTF-8 inside std::runtime_error, and mesaj() decodes it back; the kind
// name is stored beside it.
UzakHata::UzakHata(QString sinif, const QString& mesaj)
    : std::runtime_error(mesaj.toStdString()), m_sinif(std::move(sinif))
{
}

namespace tel
{

using simdjson::dom::element;
using simdjson::dom::element_type;

// JsonDeger holds the element as raw bytes, so the element must fit the sixteen-byte slot and need
// no stricter alignment than the slot's eight.
static_assert(sizeof(element) <= sizeof(JsonDeger::Ham::bayt));
static_assert(alignof(element) <= 8);

namespace
{

// Rebuilds the parser element from a JsonDeger's raw bytes; it still points into the parser that
// produced it, so the owning JsonBelge must still be alive.
element ac(const JsonDeger& d)
{
    element e;
    std::memcpy(static_cast<void*>(&e), d.ham().bayt, sizeof e);
    return e;
}

// The reverse of ac: copies an element into a valid JsonDeger.
JsonDeger sar(const element& e)
{
    JsonDeger::Ham h{};
    std::memcpy(h.bayt, static_cast<const void*>(&e), sizeof e);
    return JsonDeger(h);
}

[[noreturn]] void hata(const QString& sinif, const QString& mesaj)
{
    throw UzakHata(sinif, mesaj);
}

// The message reads "<ne> için <beklenen> bekleniyordu", naming the field and the kind that was
// wanted.
[[noreturn]] void turHatasi(const QString& sinif, const char* ne, const char* beklenen)
{
    hata(sinif, QStringLiteral("%1 için %2 bekleniyordu").arg(QString::fromUtf8(ne), QString::fromUtf8(beklenen)));
}

QString utf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Both signed and unsigned JSON integers count, because simdjson reports positive values above the
// signed 64-bit range as UINT64.
bool tamsayiTuru(element_type t)
{
    return t == element_type::INT64 || t == element_type::UINT64;
}

} // namespace

// ---- frames ----------------------------------------------------------------------------

QByteArray uzunlukOnEki(quint32 n)
{
    // The length is written big-endian: for n = 300 the bytes are 00 00 01 2C.
    const char b[4] = {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                       static_cast<char>(n)};
    return QByteArray(b, 4);
}

quint32 uzunlukOku(const char* p)
{
    // The bytes are read as unsigned char, so values of 0x80 and above don't sign-extend before
    // shifting; this undoes uzunlukOnEki.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

void uzunlukDenetle(quint32 uzunluk, quint32 sinir)
{
    // A length equal to the limit passes; only zero and larger values throw.
    if (uzunluk == 0)
        hata(kProtokolHatasi, QStringLiteral("Boş çerçeve"));
    if (uzunluk > sinir)
        hata(kProtokolHatasi, QStringLiteral("Çerçeve sınırı aşıldı: %1 bayt (sınır %2)").arg(uzunluk).arg(sinir));
}

// ---- values ------------------------------------------------------------------------------

bool JsonDeger::bosMu() const
{
    // Every type test is false for a default-constructed (invalid) value, so an absent member can
    // be probed without checking gecerli first.
    return m_gecerli && ac(*this).type() == element_type::NULL_VALUE;
}
bool JsonDeger::tamsayiMi() const
{
    return m_gecerli && tamsayiTuru(ac(*this).type());
}
bool JsonDeger::sayiMi() const
{
    return m_gecerli && ac(*this).is_number();
}
bool JsonDeger::metinMi() const
{
    return m_gecerli && ac(*this).type() == element_type::STRING;
}
bool JsonDeger::mantiksalMi() const
{
    return m_gecerli && ac(*this).type() == element_type::BOOL;
}
bool JsonDeger::nesneMi() const
{
    return m_gecerli && ac(*this).type() == element_type::OBJECT;
}
bool JsonDeger::diziMi() const
{
    return m_gecerli && ac(*this).type() == element_type::ARRAY;
}

qint64 JsonDeger::int64(const QString& sinif, const char* ne) const
{
    if (!m_gecerli)
        turHatasi(sinif, ne, "64 bit tamsayı");
    const element e = ac(*this);
    // Only integers whose magnitude is at most 2^53 pass, the range a double holds exactly;
    // 9007199254740993 throws even though it fits in 64 bits.
    constexpr qint64 sinir = qint64(1) << 53;
    if (e.type() == element_type::INT64) {
        const qint64 v = e.get_int64().value_unsafe();
        if (v >= -sinir && v <= sinir)
            return v;
    } else if (e.type() == element_type::UINT64) {
        const quint64 v = e.get_uint64().value_unsafe();
        if (v <= quint64(sinir))
            return static_cast<qint64>(v);
    }
    turHatasi(sinif, ne, "64 bit tamsayı");
}

int JsonDeger::int32(const QString& sinif, const char* ne) const
{
    // Only the signed kind is accepted, and it is then narrowed to int's range: 2147483648 throws,
    // and so does a number written with a fraction or exponent, such as 1.0.
    if (m_gecerli && ac(*this).type() == element_type::INT64) {
        const qint64 v = ac(*this).get_int64().value_unsafe();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    turHatasi(sinif, ne, "32 bit tamsayı");
}

double JsonDeger::ondalik(const QString& sinif, const char* ne) const
{
    if (!m_gecerli || !ac(*this).is_number())
        turHatasi(sinif, ne, "sayı");
    const element e = ac(*this);
    // Integers are converted to double, so unsigned values above 2^53 round to the nearest double.
    switch (e.type()) {
    case element_type::INT64:
        return static_cast<double>(e.get_int64().value_unsafe());
    case element_type::UINT64:
        return static_cast<double>(e.get_uint64().value_unsafe());
    default:
        return e.get_double().value_unsafe();
    }
}

QString JsonDeger::metin(const QString& sinif, const char* ne) const
{
    if (!metinMi())
        turHatasi(sinif, ne, "metin");
    return utf8(ac(*this).get_string().value_unsafe());
}

bool JsonDeger::mantiksal(const QString& sinif, const char* ne) const
{
    if (!mantiksalMi())
        turHatasi(sinif, ne, "true ya da false");
    return ac(*this).get_bool().value_unsafe();
}

QByteArray JsonDeger::akis(const QString& sinif, const char* ne) const
{
    if (!metinMi())
        turHatasi(sinif, ne, "base64 metin");
    const std::string_view s = ac(*this).get_string().value_unsafe();
    // AbortOnBase64DecodingErrors rejects malformed base64 instead of decoding what it can; the
    // result then tests false.
    auto r = QByteArray::fromBase64Encoding(QByteArray::fromRawData(s.data(), static_cast<qsizetype>(s.size())),
                                            QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        turHatasi(sinif, ne, "base64 metin");
    return std::move(*r);
}

JsonDeger JsonDeger::uye(std::string_view ad) const
{
    if (!nesneMi())
        return {};
    element e;
    // get returns a nonzero error code when the key is missing, and that gives an invalid value.
    if (ac(*this).get_object().value_unsafe().at_key(ad).get(e))
        return {};
    return sar(e);
}

int JsonDeger::diziBoyu() const
{
    if (!diziMi())
        return -1;
    return static_cast<int>(ac(*this).get_array().value_unsafe().size());
}

JsonDeger JsonDeger::eleman(int i) const
{
    // A negative or out-of-range index gives an invalid value instead of throwing.
    if (!diziMi() || i < 0)
        return {};
    element e;
    if (ac(*this).get_array().value_unsafe().at(static_cast<size_t>(i)).get(e))
        return {};
    return sar(e);
}

QString JsonDeger::jsonMetni() const
{
    if (!m_gecerli)
        return {};
    // Gives minified JSON, which the error messages quote.
    return QString::fromStdString(simdjson::minify(ac(*this)));
}

// ---- records -----------------------------------------------------------------------------

namespace
{

// This is the field visitor handed to a record's alanlariGez. Each overload looks a name up in the
// fields object and leaves its target untouched when the name is absent; otherwise it reads the
// value with the matching typed read, which throws on a kind mismatch. It holds sinif by
// reference, so it must not outlive the kayit call.
struct AlanOkuyucu {
    element alanlar;
    const QString& sinif;

    element bul(const char* ad, bool& var) const
    {
        element e;
        // at_key returns an error code when the key is missing; var records whether it was found.
        var = !alanlar.get_object().value_unsafe().at_key(ad).get(e);
        return e;
    }
    void operator()(const char* ad, QString& v) const
    {
        bool var;
        const element e = bul(ad, var);
        if (var)
            v = sar(e).metin(sinif, ad);
    }
    void operator()(const char* ad, int& v) const
    {
        bool var;
        const element e = bul(ad, var);
        if (var)
            v = sar(e).int32(sinif, ad);
    }
    void operator()(const char* ad, double& v) const
    {
        bool var;
        const element e = bul(ad, var);
        if (var)
            v = sar(e).ondalik(sinif, ad);
    }
    void operator()(const char* ad, bool& v) const
    {
        bool var;
        const element e = bul(ad, var);
        if (var)
            v = sar(e).mantiksal(sinif, ad);
    }
    // For lists of nested records, the list is replaced only when the key is present, and each
    // element must itself be a non-null record object of type E.
    template <typename E> void operator()(const char* ad, QList<E>& liste) const
    {
        bool var;
        const element e = bul(ad, var);
        if (!var)
            return;
        const JsonDeger d = sar(e);
        if (!d.diziMi())
            turHatasi(sinif, ad, "nesne dizisi");
        liste.clear();
        const simdjson::dom::array dizi = e.get_array().value_unsafe();
        for (element oge : dizi) {
            auto k = sar(oge).kayit<E>(sinif);
            // A JSON null element gives no record, and it is rejected here.
            if (!k)
                turHatasi(sinif, ad, "nesne");
            liste.append(*k);
        }
    }
};

} // namespace

// A record arrives as {"type": <T::kTipAdi>, "fields": {...}}. The type name must match exactly,
// and fields the object lacks keep T's defaults. A missing or null value gives nullptr instead of
// an error.
template <typename T> std::unique_ptr<T> JsonDeger::kayit(const QString& sinif) const
{
    if (!m_gecerli || bosMu())
        return nullptr;
    if (!nesneMi())
        turHatasi(sinif, T::kTipAdi, "nesne");
    const JsonDeger tip = uye("type");
    const JsonDeger alanlar = uye("fields");
    // When type is not text, the message quotes its JSON instead.
    if (!tip.metinMi() || tip.metin(sinif, "type") != QLatin1String(T::kTipAdi))
        hata(sinif, QStringLiteral("%1 nesnesi bekleniyordu, gelen: %2")
                        .arg(QLatin1String(T::kTipAdi), tip.metinMi() ? tip.metin(sinif, "type") : tip.jsonMetni()));
    if (!alanlar.nesneMi())
        turHatasi(sinif, "fields", "nesne");
    auto k = std::make_unique<T>();
    k->alanlariGez(AlanOkuyucu{ac(alanlar), sinif});
    return k;
}

// The template is defined only in this file, so every record type read from the wire needs an
// explicit instantiation in this list.
template std::unique_ptr<TSonucBilgisi> JsonDeger::kayit<TSonucBilgisi>(const QString&) const;
template std::unique_ptr<TSiparisDipAyrinti> JsonDeger::kayit<TSiparisDipAyrinti>(const QString&) const;
template std::unique_ptr<TTusSonuclari> JsonDeger::kayit<TTusSonuclari>(const QString&) const;
template std::unique_ptr<TMobilCariBilgisi> JsonDeger::kayit<TMobilCariBilgisi>(const QString&) const;
template std::unique_ptr<TAcilisEkran> JsonDeger::kayit<TAcilisEkran>(const QString&) const;
template std::unique_ptr<TAcilisEkranlariki> JsonDeger::kayit<TAcilisEkranlariki>(const QString&) const;

// ---- tables ------------------------------------------------------------------------------

namespace
{

// Accepts only the ten-character yyyy-MM-dd form: the dash checks reject other shapes before Qt
// parses, and the parse rejects impossible days.
bool tarihCoz(std::string_view s, QDate& d)
{
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        return false;
    d = QDate::fromString(utf8(s), Qt::ISODate);
    return d.isValid();
}

// Needs at least HH:mm:ss; ISODateWithMs also accepts a fractional-seconds tail such as .250.
bool saatCoz(std::string_view s, QTime& t)
{
    if (s.size() < 8 || s[2] != ':' || s[5] != ':')
        return false;
    t = QTime::fromString(utf8(s), Qt::ISODateWithMs);
    return t.isValid();
}

// Writes one wire cell into a freshly added row after checking that its JSON kind fits the column
// kind; a mismatch throws, naming the 0-based row and the column. Dates, times and blobs arrive as
// text and are parsed here.
void hucreYaz(SonucTablosu& t, int satir, int sutun, AlanTuru tur, const element& e, const QString& sinif)
{
    const element_type et = e.type();
    if (et == element_type::NULL_VALUE)
        return; // a new row starts null
    // hata never returns, so each yanlis() call ends the function before the write that follows
    // it.
    auto yanlis = [&]() {
        hata(sinif, QStringLiteral("Tablo hücresi türüne uymuyor: satır %1, sütun %2 (%3)")
                        .arg(satir)
                        .arg(t.sutun(sutun).ad, QLatin1String(alanTuruAdi(tur))));
    };
    switch (tur) {
    case AlanTuru::Integer: {
        if (et != element_type::INT64)
            yanlis();
        const qint64 v = e.get_int64().value_unsafe();
        // Integer columns hold 32-bit values, so 3000000000 is rejected even though it parses as
        // INT64.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            yanlis();
        t.yazTamsayi(satir, sutun, v);
        return;
    }
    case AlanTuru::LargeInt: {
        if (!tamsayiTuru(et))
            yanlis();
        // The value goes through int64, so anything beyond 2^53 in magnitude throws there, with
        // the table's error class.
        t.yazTamsayi(satir, sutun, sar(e).int64(sinif, "largeint"));
        return;
    }
    case AlanTuru::Float:
    case AlanTuru::Currency:
        if (!e.is_number())
            yanlis();
        t.yazOndalik(satir, sutun, sar(e).ondalik(sinif, "float"));
        return;
    case AlanTuru::Boolean:
        if (et != element_type::BOOL)
            yanlis();
        // Booleans are stored as the integers 1 and 0.
        t.yazTamsayi(satir, sutun, e.get_bool().value_unsafe() ? 1 : 0);
        return;
    case AlanTuru::String:
    case AlanTuru::Memo:
    case AlanTuru::Bcd:
        if (et != element_type::STRING)
            yanlis();
        t.yazMetinUtf8(satir, sutun, e.get_string().value_unsafe());
        return;
    case AlanTuru::Blob: {
        if (et != element_type::STRING)
            yanlis();
        // Blob cells are base64 on the wire and are stored decoded, as raw bytes in the table's
        // text buffer.
        const QByteArray b = sar(e).akis(sinif, "blob");
        t.yazMetinUtf8(satir, sutun, std::string_view(b.constData(), static_cast<size_t>(b.size())));
        return;
    }
    case AlanTuru::Date: {
        QDate d;
        if (et != element_type::STRING || !tarihCoz(e.get_string().value_unsafe(), d))
            yanlis();
        t.yazTarih(satir, sutun, d);
        return;
    }
    case AlanTuru::Time: {
        QTime s;
        if (et != element_type::STRING || !saatCoz(e.get_string().value_unsafe(), s))
            yanlis();
        t.yazSaat(satir, sutun, s);
        return;
    }
    case AlanTuru::DateTime: {
        if (et != element_type::STRING)
            yanlis();
        const std::string_view s = e.get_string().value_unsafe();
        QDate d;
        QTime z;
        // Expects yyyy-MM-ddTHH:mm:ss with an optional fraction: index 10 must be T, the first ten
        // characters go to tarihCoz, and everything from index 11 goes to saatCoz.
        if (s.size() < 19 || s[10] != 'T' || !tarihCoz(s.substr(0, 10), d) || !saatCoz(s.substr(11), z))
            yanlis();
        t.yazTarihSaat(satir, sutun, QDateTime(d, z));
        return;
    }
    }
}

} // namespace

// A table arrives as {"columns": [...], "rows": [[...], ...]}. All columns are added before any
// row, as SonucTablosu requires, and their kinds are kept in turler so each cell is checked
// without asking the table again.
SonucTablosu JsonDeger::tablo(const QString& sinif) const
{
    const JsonDeger sutunlar = uye("columns");
    const JsonDeger satirlar = uye("rows");
    if (!nesneMi() || !sutunlar.diziMi() || !satirlar.diziMi())
        hata(sinif, QStringLiteral("Tablo bekleniyordu"));
    SonucTablosu t;
    std::vector<AlanTuru> turler;
    const simdjson::dom::array sutunDizisi = ac(sutunlar).get_array().value_unsafe();
    for (element s : sutunDizisi) {
        const JsonDeger d = sar(s);
        const JsonDeger ad = d.uye("name");
        const JsonDeger tur = d.uye("type");
        AlanTuru at;
        // A column needs a text name and a type name that alanTuruCoz knows; otherwise the error
        // quotes the whole column object.
        if (!ad.metinMi() || !tur.metinMi() || !alanTuruCoz(ac(tur).get_string().value_unsafe(), at))
            hata(sinif, QStringLiteral("Geçersiz sütun tanımı: %1").arg(d.jsonMetni()));
        Sutun sutun{ad.metin(sinif, "name"), at, 0, {}};
        const JsonDeger boyut = d.uye("size");
        // size is optional and may be null; when given, it must be a 32-bit integer.
        if (boyut.gecerli() && !boyut.bosMu())
            sutun.boyut = boyut.int32(sinif, "size");
        t.sutunEkle(std::move(sutun));
        turler.push_back(at);
    }
    const auto satirDizisi = ac(satirlar).get_array().value_unsafe();
    // Reserves room for the row count, capped at int's maximum because rezerv takes an int.
    t.rezerv(static_cast<int>(std::min<size_t>(satirDizisi.size(), size_t(std::numeric_limits<int>::max()))));
    for (element satir : satirDizisi) {
        if (satir.type() != element_type::ARRAY)
            hata(sinif, QStringLiteral("Tablo satırı dizi değil"));
        const auto hucreler = satir.get_array().value_unsafe();
        // The row is added before its cells are read, so every cell starts null and a null JSON
        // cell needs no write.
        const int r = t.satirEkle();
        size_t c = 0;
        for (element h : hucreler) {
            // Every row must have exactly as many cells as there are columns: with 3 columns, a
            // 4-cell row throws inside the loop and a 2-cell row throws after it.
            if (c >= turler.size())
                hata(sinif, QStringLiteral("Satır %1 sütun sayısından uzun").arg(r));
            hucreYaz(t, r, static_cast<int>(c), turler[c], h, sinif);
            ++c;
        }
        if (c != turler.size())
            hata(sinif, QStringLiteral("Satır %1 sütun sayısından kısa").arg(r));
    }
    return t;
}

// Writes the shape that tablo reads. size is left out when it is 0, null cells become JSON null,
// and each kind is written in the form hucreYaz parses back.
void tabloYaz(JsonYazici& y, const SonucTablosu& t)
{
    y.nesneBasla();
    y.anahtar("columns");
    y.diziBasla();
    for (int c = 0; c < t.sutunSayisi(); ++c) {
        const Sutun& s = t.sutun(c);
        y.nesneBasla();
        y.anahtar("name");
        y.metin(s.ad);
        y.anahtar("type");
        y.metinUtf8(alanTuruAdi(s.tur));
        if (s.boyut > 0) {
            y.anahtar("size");
            y.tamsayi(s.boyut);
        }
        y.nesneBitir();
    }
    y.diziBitir();
    y.anahtar("rows");
    y.diziBasla();
    for (int r = 0; r < t.satirSayisi(); ++r) {
        y.diziBasla();
        for (int c = 0; c < t.sutunSayisi(); ++c) {
            if (t.bosHucre(r, c)) {
                y.bos();
                continue;
            }
            switch (t.sutun(c).tur) {
            case AlanTuru::Integer:
            case AlanTuru::LargeInt:
                y.tamsayi(t.tamsayi(r, c));
                break;
            case AlanTuru::Boolean:
                y.mantiksal(t.mantiksal(r, c));
                break;
            case AlanTuru::Float:
            case AlanTuru::Currency:
                y.ondalik(t.ondalik(r, c));
                break;
            case AlanTuru::Bcd:
            case AlanTuru::String:
            case AlanTuru::Memo:
                y.metin(t.metin(r, c));
                break;
            case AlanTuru::Blob:
                akisYaz(y, t.deger(r, c).toByteArray());
                break;
            case AlanTuru::Date:
                y.metin(t.deger(r, c).toDate().toString(Qt::ISODate));
                break;
            case AlanTuru::Time:
                // Times and date-times are written to the second, so milliseconds held in the
                // table do not reach the wire.
                y.metin(t.deger(r, c).toTime().toString(QStringLiteral("HH:mm:ss")));
                break;
            case AlanTuru::DateTime:
                y.metin(t.deger(r, c).toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
                break;
            }
        }
        y.diziBitir();
    }
    y.diziBitir();
    y.nesneBitir();
}

void akisYaz(JsonYazici& y, const QByteArray& bayt)
{
    const QByteArray b64 = bayt.toBase64();
    y.metinUtf8(std::string_view(b64.constData(), static_cast<size_t>(b64.size())));
}

// ---- documents, requests, answers --------------------------------------------------------

struct JsonBelge::Durum {
    // The parser owns the buffer that every element and JsonDeger from this frame points into;
    // parsing again reuses that buffer, so values from the previous frame no longer hold.
    simdjson::dom::parser ayristirici;
    element kok;
    bool hazir = false;
};

JsonBelge::JsonBelge() : d(std::make_unique<Durum>()) {}
JsonBelge::~JsonBelge() = default;

void JsonBelge::coz(const char* veri, size_t uzunluk)
{
    // Cleared first, so a failed parse leaves kok() returning an invalid value instead of the
    // previous root.
    d->hazir = false;
    // The third argument lets simdjson copy the input into a padded buffer when needed, so callers
    // may pass a buffer without padding.
    const auto hataKodu = d->ayristirici.parse(veri, uzunluk, true).get(d->kok);
    if (hataKodu)
        hata(kProtokolHatasi,
             QStringLiteral("Geçersiz JSON: %1").arg(QString::fromUtf8(simdjson::error_message(hataKodu))));
    if (d->kok.type() != element_type::OBJECT)
        hata(kProtokolHatasi, QStringLiteral("Çerçeve bir JSON nesnesi değil"));
    d->hazir = true;
}

JsonDeger JsonBelge::kok() const
{
    return d->hazir ? sar(d->kok) : JsonDeger();
}

void istekOku(const JsonBelge& belge, Istek& istek)
{
    const JsonDeger kok = belge.kok();
    const JsonDeger id = kok.uye("id");
    // idVar stays false unless an integer id within 2^53 was read; int64 throws for larger values
    // before the flag is set.
    istek.idVar = false;
    if (id.tamsayiMi()) {
        istek.id = id.int64(kProtokolHatasi, "id");
        istek.idVar = true;
    } else {
        hata(kProtokolHatasi, QStringLiteral("İstekte tamsayı \"id\" yok"));
    }
    const JsonDeger metot = kok.uye("method");
    if (!metot.metinMi())
        hata(kProtokolHatasi, QStringLiteral("İstekte \"method\" yok"));
    const QString tam = metot.metin(kProtokolHatasi, "method");
    // The method must begin with the prefix and name something after it; a bare prefix or any
    // other name is EMethodNotFound, not a protocol error.
    if (!tam.startsWith(kMetotOnEki) || tam.size() == kMetotOnEki.size())
        hata(kMetotYok, QStringLiteral("Bilinmeyen metot: %1").arg(tam));
    istek.metot = tam.mid(kMetotOnEki.size());
    istek.oturum.clear();
    const JsonDeger oturum = kok.uye("session");
    // A missing or null session leaves oturum empty; any other value that is not text is a
    // protocol error.
    if (oturum.gecerli() && !oturum.bosMu()) {
        if (!oturum.metinMi())
            hata(kProtokolHatasi, QStringLiteral("\"session\" bir metin değil"));
        istek.oturum = oturum.metin(kProtokolHatasi, "session");
    }
    istek.parametreler = kok.uye("params");
    // Missing or null params become an invalid value, so parametreSayisi() reports -1 and
    // parametre(i) gives invalid values; any other params must be an array.
    if (!istek.parametreler.gecerli() || istek.parametreler.bosMu()) {
        istek.parametreler = {};
    } else if (!istek.parametreler.diziMi()) {
        hata(kProtokolHatasi, QStringLiteral("\"params\" bir dizi değil"));
    }
}

void cevapOku(const JsonBelge& belge, qint64 beklenenId, Cevap& cevap)
{
    const JsonDeger kok = belge.kok();
    // The error member is checked before the id, so a server error is raised with its own class
    // even when the answer's id does not match.
    const JsonDeger hataUyesi = kok.uye("error");
    if (hataUyesi.gecerli() && !hataUyesi.bosMu()) {
        const JsonDeger sinif = hataUyesi.uye("class");
        const JsonDeger mesaj = hataUyesi.uye("message");
        // Without a text class the error counts as EServerError; without a text message, the error
        // object's JSON becomes the message.
        hata(sinif.metinMi() ? sinif.metin(kProtokolHatasi, "class") : kSunucuHatasi,
             mesaj.metinMi() ? mesaj.metin(kProtokolHatasi, "message") : hataUyesi.jsonMetni());
    }
    const JsonDeger id = kok.uye("id");
    // The id must be an integer equal to beklenenId; a missing id shows as empty text in the
    // message.
    if (!id.tamsayiMi() || id.int64(kProtokolHatasi, "id") != beklenenId)
        hata(kProtokolHatasi, QStringLiteral("Cevabın numarası isteğe uymuyor: %1").arg(id.jsonMetni()));
    cevap.id = beklenenId;
    cevap.sonuc = kok.uye("result");
    cevap.cikti = kok.uye("out");
    // out is optional and may be null, but any other value that is not an array is rejected; a
    // missing result is not an error.
    if (cevap.cikti.gecerli() && !cevap.cikti.bosMu() && !cevap.cikti.diziMi())
        hata(kProtokolHatasi, QStringLiteral("\"out\" bir dizi değil"));
}

// Leaves the params array open: the caller writes each parameter and then calls istekBitir, which
// closes the array and the object.
void istekBasla(JsonYazici& y, qint64 id, QStringView metot, QStringView oturum)
{
    y.nesneBasla();
    y.anahtar("id");
    y.tamsayi(id);
    y.anahtar("method");
    y.metin(QString(kMetotOnEki + metot.toString()));
    if (!oturum.isEmpty()) {
        y.anahtar("session");
        y.metin(oturum);
    }
    y.anahtar("params");
    y.diziBasla();
}

void istekBitir(JsonYazici& y)
{
    y.diziBitir();
    y.nesneBitir();
}

// Leaves the writer just after the result key, so the caller must write exactly one value next,
// and optionally out, before cevapBitir.
void cevapBasla(JsonYazici& y, qint64 id)
{
    y.nesneBasla();
    y.anahtar("id");
    y.tamsayi(id);
    y.anahtar("result");
}

void cevapBitir(JsonYazici& y)
{
    y.nesneBitir();
}

// Builds a complete error answer on its own writer; when idVar is false the id is written as null,
// whatever id holds.
QByteArray hataCevabi(qint64 id, bool idVar, const QString& sinif, const QString& mesaj)
{
    JsonYazici y;
    y.nesneBasla();
    y.anahtar("id");
    if (idVar)
        y.tamsayi(id);
    else
        y.bos();
    y.anahtar("error");
    y.nesneBasla();
    y.anahtar("class");
    y.metin(sinif);
    y.anahtar("message");
    y.metin(mesaj);
    y.nesneBitir();
    y.nesneBitir();
    return y.al();
}

} // namespace tel
} // namespace zelvar
