/*
 * Carries one request from its parsed body to a finished answer. Dagitici::isle parses the body,
 * finds the registered handler by method name, builds an IstekBaglami over a fresh JsonYazici,
 * checks the parameters against the catalogue, runs the check callback and then the handler, and
 * lets the context close the answer. IstekBaglami guards the result: one typed result, out
 * parameters in declared order, and a table through TabloYazici that must be finished. TabloYazici
 * checks every cell against its column's kind and builds the rows as raw JSON text. Misuse by
 * server code throws std::logic_error, which isle turns into a server-error answer like any other
 * exception.
 */
#include "dagitici.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zelvar::rpc
{

using tel::kParametreHatasi;
using tel::kSunucuHatasi;

namespace
{

// Handler bugs, not client mistakes: the std::logic_error is caught by the std::exception branch
// of isle and becomes a kSunucuHatasi answer.
[[noreturn]] void programHatasi(const char* neden)
{
    throw std::logic_error(neden);
}

bool metinTuru(AlanTuru t)
{
    // Kinds whose cells are written as JSON strings; Bcd counts here, so decimal values of that
    // kind go out as text, not as numbers.
    return t == AlanTuru::String || t == AlanTuru::Memo || t == AlanTuru::Bcd;
}

} // namespace

// ---- TabloYazici ---------------------------------------------------------------------------

TabloYazici::TabloYazici(JsonYazici& y, std::span<const SutunTanimi> sutunlar) : m_y(y), m_sutunlar(sutunlar)
{
    // The object and its "columns" array are written into the answer at once; the "rows" key waits
    // until bitir, because the rows are collected in m_satirlar first.
    m_y.nesneBasla();
    m_y.anahtar("columns");
    m_y.diziBasla();
    for (const SutunTanimi& s : m_sutunlar) {
        m_y.nesneBasla();
        m_y.anahtar("name");
        m_y.metinUtf8(s.ad);
        m_y.anahtar("type");
        m_y.metinUtf8(alanTuruAdi(s.tur));
        // A size of 0 or below leaves the key out, so a column without a length limit carries only
        // name and type.
        if (s.boyut > 0) {
            m_y.anahtar("size");
            m_y.tamsayi(s.boyut);
        }
        m_y.nesneBitir();
    }
    m_y.diziBitir();
    // The opening bracket of the rows array goes in here; bitir adds the closing one.
    m_satirlar.reserve(4096);
    m_satirlar.push_back('[');
}

void TabloYazici::kacisli(std::string_view s)
{
    jsonMetniEkle(m_satirlar, s);
}

void TabloYazici::satirBasla()
{
    // m_sutun is -1 between rows, so a second satirBasla without satirBitir, or any row after
    // bitir, is refused.
    if (m_sutun != -1 || m_bitti)
        programHatasi("tablo satırı kapanmadan yeni satır başladı");
    // Rows are separated by commas from the second row on: m_satirSayisi counts only finished
    // rows.
    if (m_satirSayisi > 0)
        m_satirlar.push_back(',');
    m_satirlar.push_back('[');
    m_sutun = 0;
}

void TabloYazici::hucre()
{
    // Checks the position and writes the separator but does not advance; each cell writer
    // increments m_sutun after its value, so a throw leaves the count unchanged.
    if (m_sutun < 0 || m_sutun >= sutunSayisi())
        programHatasi("tablo satırında sütun sayısından fazla hücre");
    if (m_sutun > 0)
        m_satirlar.push_back(',');
}

void TabloYazici::satirBitir()
{
    // With 3 columns, satirBasla sets m_sutun to 0 and three cells bring it to 3; a row closed
    // after two cells stops here.
    if (m_sutun != sutunSayisi())
        programHatasi("tablo satırı eksik hücreyle bitti");
    m_satirlar.push_back(']');
    m_sutun = -1;
    ++m_satirSayisi;
}

void TabloYazici::tamsayi(qint64 v)
{
    // Integers are accepted in Integer columns within 32 bits and in LargeInt, Float and Currency
    // columns; for example 3000000000 in an Integer column is refused because it exceeds
    // 2147483647.
    hucre();
    const AlanTuru t = m_sutunlar[static_cast<size_t>(m_sutun)].tur;
    if (t == AlanTuru::Integer) {
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            programHatasi("32 bit sütuna sığmayan tamsayı");
    } else if (t != AlanTuru::LargeInt && t != AlanTuru::Float && t != AlanTuru::Currency) {
        programHatasi("tamsayı bu sütun türüne yazılamaz");
    }
    // 24 bytes hold any qint64 in decimal: at most 19 digits plus a sign.
    char tampon[24];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, v);
    m_satirlar.append(tampon, size_t(r.ptr - tampon));
    ++m_sutun;
}

void TabloYazici::ondalik(double v)
{
    hucre();
    const AlanTuru t = m_sutunlar[static_cast<size_t>(m_sutun)].tur;
    if (t != AlanTuru::Float && t != AlanTuru::Currency)
        programHatasi("ondalık sayı bu sütun türüne yazılamaz");
    // The shortest text that reads back to the same number, as the general writer does.
    char tampon[32];
    // JSON has no NaN or infinity, so a non-finite value is written as 0.
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, std::isfinite(v) ? v : 0.0);
    m_satirlar.append(tampon, size_t(r.ptr - tampon));
    ++m_sutun;
}

void TabloYazici::mantiksal(bool v)
{
    hucre();
    if (m_sutunlar[static_cast<size_t>(m_sutun)].tur != AlanTuru::Boolean)
        programHatasi("mantıksal değer bu sütun türüne yazılamaz");
    m_satirlar.append(v ? "true" : "false");
    ++m_sutun;
}

void TabloYazici::metin(QStringView v)
{
    hucre();
    const AlanTuru t = m_sutunlar[static_cast<size_t>(m_sutun)].tur;
    // Date and time columns also take text, which is how tarih and tarihSaat write their values
    // through this method.
    if (!metinTuru(t) && t != AlanTuru::Date && t != AlanTuru::Time && t != AlanTuru::DateTime)
        programHatasi("metin bu sütun türüne yazılamaz");
    const QByteArray u = v.toUtf8();
    // The UTF-16 view is converted once to UTF-8 and then escaped into the rows buffer.
    kacisli(std::string_view(u.constData(), size_t(u.size())));
    ++m_sutun;
}

void TabloYazici::metinUtf8(std::string_view v)
{
    hucre();
    const AlanTuru t = m_sutunlar[static_cast<size_t>(m_sutun)].tur;
    if (!metinTuru(t) && t != AlanTuru::Date && t != AlanTuru::Time && t != AlanTuru::DateTime)
        programHatasi("metin bu sütun türüne yazılamaz");
    kacisli(v);
    ++m_sutun;
}

void TabloYazici::tarih(const QDate& d)
{
    // The kind is checked only when a column is open and in range; otherwise the position error is
    // raised by hucre inside metin or bos.
    if (m_sutun >= 0 && m_sutun < sutunSayisi() && m_sutunlar[static_cast<size_t>(m_sutun)].tur != AlanTuru::Date)
        programHatasi("tarih bu sütun türüne yazılamaz");
    // An invalid date, such as a default-built QDate, becomes null instead of an empty string.
    if (d.isValid())
        metin(d.toString(Qt::ISODate));
    else
        bos();
}

void TabloYazici::tarihSaat(const QDateTime& t)
{
    if (m_sutun >= 0 && m_sutun < sutunSayisi() && m_sutunlar[static_cast<size_t>(m_sutun)].tur != AlanTuru::DateTime)
        programHatasi("tarih-saat bu sütun türüne yazılamaz");
    // Written without zone or milliseconds, so two values of the same second read the same.
    if (t.isValid())
        metin(t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    else
        bos();
}

void TabloYazici::bos()
{
    // Null is accepted in a column of any kind; only the position is checked.
    hucre();
    m_satirlar.append("null");
    ++m_sutun;
}

void TabloYazici::bitir()
{
    // A row still open, or a second call, is refused; cevabiTamamla relies on bitti() to notice a
    // table that was never finished.
    if (m_sutun != -1 || m_bitti)
        programHatasi("tablo açık satırla bitirildi");
    m_satirlar.push_back(']');
    m_y.anahtar("rows");
    // The whole rows text is inserted unchanged, then the buffer is released so a large answer is
    // not held twice.
    m_y.ham(m_satirlar);
    m_y.nesneBitir();
    m_satirlar = std::string();
    m_bitti = true;
}

// ---- IstekBaglami --------------------------------------------------------------------------

IstekBaglami::IstekBaglami(const tel::Istek& istek, const MetotTanimi& tanim, JsonYazici& yazici, IsciKaynagi* kaynak,
                           IstekOrtami* ortam)
    : m_istek(istek), m_tanim(tanim), m_y(yazici), m_kaynak(kaynak), m_ortam(ortam)
{
}

IstekBaglami::~IstekBaglami() = default;

void IstekBaglami::parametreleriDenetle()
{
    // A negative parameter count is taken as none, so the mismatch message never shows a negative
    // number.
    const int gelen = std::max(0, m_istek.parametreSayisi());
    const int beklenen = static_cast<int>(m_tanim.girdiler.size());
    // A method declaring 3 inputs called with 2 is refused with a message of the form "<name> 3
    // parametre bekliyor, 2 geldi".
    if (gelen != beklenen)
        throw UzakHata(kParametreHatasi, QStringLiteral("%1 %2 parametre bekliyor, %3 geldi")
                                             .arg(QString::fromUtf8(m_tanim.ad.data(), qsizetype(m_tanim.ad.size())))
                                             .arg(beklenen)
                                             .arg(gelen));
    m_bilgiler.clear();
    m_bilgiler.resize(static_cast<size_t>(beklenen));
    // Each parameter is read once with its typed accessor only so that a wrong kind fails here,
    // before the check and the handler run; the values are read again on demand, except objects,
    // which are kept.
    for (int i = 0; i < beklenen; ++i) {
        const ParametreTanimi& p = m_tanim.girdiler[static_cast<size_t>(i)];
        const std::string ad(p.ad);
        const tel::JsonDeger d = parametre(i);
        switch (p.tur) {
        case DegerTuru::Integer:
            d.int32(kParametreHatasi, ad.c_str());
            break;
        case DegerTuru::Int64:
            d.int64(kParametreHatasi, ad.c_str());
            break;
        case DegerTuru::Double:
            d.ondalik(kParametreHatasi, ad.c_str());
            break;
        case DegerTuru::String:
            d.metin(kParametreHatasi, ad.c_str());
            break;
        case DegerTuru::Boolean:
            d.mantiksal(kParametreHatasi, ad.c_str());
            break;
        case DegerTuru::Akis:
            d.akis(kParametreHatasi, ad.c_str());
            break;
        case DegerTuru::Nesne:
            // A null object is allowed and leaves the slot empty, so bilgi returns null for it.
            if (d.bosMu())
                break;
            // TSonucBilgisi is the only object kind that can be decoded; any other declared object
            // type is refused.
            if (p.nesneTipi != std::string_view(TSonucBilgisi::kTipAdi))
                throw UzakHata(kParametreHatasi,
                               QStringLiteral("Desteklenmeyen nesne parametresi: %1").arg(QString::fromStdString(ad)));
            m_bilgiler[static_cast<size_t>(i)] = d.kayit<TSonucBilgisi>(kParametreHatasi);
            break;
        case DegerTuru::Yok:
        // Methods whose catalogue entry declares a table or no kind as an input cannot be called
        // at all.
        case DegerTuru::Tablo:
            throw UzakHata(kParametreHatasi,
                           QStringLiteral("Desteklenmeyen parametre türü: %1").arg(QString::fromStdString(ad)));
        }
    }
}

int IstekBaglami::tamsayi(int i) const
{
    // A replacement set by the check wins, but only when it holds the matching alternative;
    // otherwise the request's own value is parsed again.
    const auto y = m_yerine.constFind(i);
    if (y != m_yerine.constEnd() && std::holds_alternative<int>(*y))
        return std::get<int>(*y);
    return parametre(i).int32(kParametreHatasi, m_tanim.girdiler[static_cast<size_t>(i)].ad.data());
}

qint64 IstekBaglami::uzun(int i) const
{
    return parametre(i).int64(kParametreHatasi, m_tanim.girdiler[static_cast<size_t>(i)].ad.data());
}

double IstekBaglami::ondalik(int i) const
{
    return parametre(i).ondalik(kParametreHatasi, m_tanim.girdiler[static_cast<size_t>(i)].ad.data());
}

QString IstekBaglami::metin(int i) const
{
    // Same lookup as tamsayi, for text replacements such as a workstation identifier.
    const auto y = m_yerine.constFind(i);
    if (y != m_yerine.constEnd() && std::holds_alternative<QString>(*y))
        return std::get<QString>(*y);
    return parametre(i).metin(kParametreHatasi, m_tanim.girdiler[static_cast<size_t>(i)].ad.data());
}

bool IstekBaglami::mantiksal(int i) const
{
    return parametre(i).mantiksal(kParametreHatasi, m_tanim.girdiler[static_cast<size_t>(i)].ad.data());
}

const TSonucBilgisi* IstekBaglami::bilgi(int i) const
{
    // Also refuses an index that was never filled because parametreleriDenetle did not run.
    if (i < 0 || static_cast<size_t>(i) >= m_bilgiler.size())
        programHatasi("nesne parametresi yok");
    return m_bilgiler[static_cast<size_t>(i)].get();
}

void IstekBaglami::sonucYaz(DegerTuru tur)
{
    // Every result writer goes through here first, so a second result, or one of another kind than
    // the catalogue declares, throws before anything is written.
    if (m_sonucYazildi)
        programHatasi("sonuç iki kez yazıldı");
    if (tur != m_tanim.sonuc)
        throw std::logic_error(std::string("sonuç türü yanlış: ") + degerTuruAdi(m_tanim.sonuc) + " bekleniyordu, " +
                               degerTuruAdi(tur) + " yazıldı");
    m_sonucYazildi = true;
}

void IstekBaglami::tamsayiDon(int v)
{
    sonucYaz(DegerTuru::Integer);
    m_y.tamsayi(v);
}

void IstekBaglami::mantiksalDon(bool v)
{
    sonucYaz(DegerTuru::Boolean);
    m_y.mantiksal(v);
}

void IstekBaglami::metinDon(QStringView v)
{
    sonucYaz(DegerTuru::String);
    m_y.metin(v);
}

void IstekBaglami::nesneYokDon()
{
    sonucYaz(DegerTuru::Nesne);
    m_y.bos();
}

void IstekBaglami::akisDon(const QByteArray& bayt)
{
    sonucYaz(DegerTuru::Akis);
    tel::akisYaz(m_y, bayt);
    // When the method's only out parameter is an Int64, the stream's byte count fills it: 1000
    // bytes give "out":[1000] without a separate ciktiDon.
    if (m_tanim.ciktilar.size() == 1 && m_tanim.ciktilar[0].tur == DegerTuru::Int64)
        m_ciktilar.emplace_back(qint64(bayt.size()));
}

void IstekBaglami::metinCiktisi(const QString& v)
{
    // Out parameters are filled by position: the next slot must be declared as a string.
    const size_t i = m_ciktilar.size();
    if (i >= m_tanim.ciktilar.size() || m_tanim.ciktilar[i].tur != DegerTuru::String)
        programHatasi("metin çıktısı beklenmiyordu");
    m_ciktilar.emplace_back(v);
}

void IstekBaglami::ciktiDon(qint64 v)
{
    // Only the count is checked here; the slot's declared kind is not compared.
    if (m_ciktilar.size() >= m_tanim.ciktilar.size())
        programHatasi("fazla çıktı parametresi");
    m_ciktilar.push_back(v);
}

TabloYazici& IstekBaglami::tabloBasla(std::span<const SutunTanimi> sutunlar)
{
    // The result counts as written from the start of the table, so nothing else may be returned
    // after it.
    sonucYaz(DegerTuru::Tablo);
    m_tablo = std::make_unique<TabloYazici>(m_y, sutunlar);
    return *m_tablo;
}

void IstekBaglami::tabloDon(const SonucTablosu& t)
{
    sonucYaz(DegerTuru::Tablo);
    tel::tabloYaz(m_y, t);
}

void IstekBaglami::cevabiTamamla()
{
    // A table begun but not closed with bitir would leave the answer malformed.
    if (m_tablo && !m_tablo->bitti())
        programHatasi("tablo cevabı bitirilmedi");
    if (!m_sonucYazildi) {
        // Methods declaring no result get a null result written for them; any other method must
        // have written one.
        if (m_tanim.sonuc != DegerTuru::Yok)
            programHatasi("işleyici sonuç yazmadı");
        m_y.bos();
    }
    // Every declared out parameter must have been given, then all go in one "out" array in
    // declared order.
    if (m_ciktilar.size() != m_tanim.ciktilar.size())
        programHatasi("çıktı parametreleri eksik");
    if (!m_ciktilar.empty()) {
        m_y.anahtar("out");
        m_y.diziBasla();
        for (const auto& v : m_ciktilar) {
            if (const auto* sayi = std::get_if<qint64>(&v))
                m_y.tamsayi(*sayi);
            else
                m_y.metin(std::get<QString>(v));
        }
        m_y.diziBitir();
    }
}

// ---- Dagitici ------------------------------------------------------------------------------

Dagitici::Dagitici() = default;

void Dagitici::kaydet(std::string_view metot, Isleyici isleyici)
{
    // Names are resolved against the catalogue first, so only catalogue methods can be registered
    // this way.
    const MetotTanimi* t = metotBul(metot);
    if (!t)
        throw std::logic_error("katalogda olmayan metot: " + std::string(metot));
    kaydet(*t, std::move(isleyici));
}

void Dagitici::kaydet(const MetotTanimi& tanim, Isleyici isleyici)
{
    // The table is keyed by the UTF-8 name converted to QString, the form in which request method
    // names are looked up in isle.
    const QString ad = QString::fromUtf8(tanim.ad.data(), qsizetype(tanim.ad.size()));
    if (m_kayitlar.contains(ad))
        throw std::logic_error("metot iki kez kaydedildi: " + std::string(tanim.ad));
    m_kayitlar.insert(ad, Kayit{&tanim, std::move(isleyici)});
}

bool Dagitici::kayitliMi(std::string_view metot) const
{
    return m_kayitlar.contains(QString::fromUtf8(metot.data(), qsizetype(metot.size())));
}

QStringList Dagitici::eksikMetotlar() const
{
    // Walks the whole catalogue; an empty list means every catalogue method has a handler.
    QStringList eksik;
    for (const MetotTanimi& m : metotKatalogu())
        if (!kayitliMi(m.ad))
            eksik << QString::fromUtf8(m.ad.data(), qsizetype(m.ad.size()));
    return eksik;
}

QByteArray Dagitici::isle(const char* veri, size_t uzunluk, tel::JsonBelge& belge, IsciKaynagi* kaynak,
                          quint32 cerceveSiniri, bool& kapat, IstekOrtami* ortam) const
{
    kapat = false;
    tel::Istek istek;
    try {
        belge.coz(veri, uzunluk);
        tel::istekOku(belge, istek);
    } catch (const UzakHata& h) {
        // A body we cannot read as a request leaves the stream in doubt: answer with "id": null
        // and close. An unknown method is an ordinary error and the connection stays.
        kapat = h.sinif() == tel::kProtokolHatasi;
        // A protocol error closes the connection and answers without an id; any other read error
        // keeps the id when the request had one.
        return tel::hataCevabi(istek.id, istek.idVar && !kapat, h.sinif(), h.mesaj());
    } catch (const std::exception& e) {
        // Anything else thrown while parsing also leaves the stream in doubt, so the answer
        // carries no id and the connection is closed.
        kapat = true;
        return tel::hataCevabi(0, false, tel::kProtokolHatasi, QString::fromUtf8(e.what()));
    }

    const auto bulunan = m_kayitlar.constFind(istek.metot);
    if (bulunan == m_kayitlar.constEnd())
        return tel::hataCevabi(istek.id, true, tel::kMetotYok, QStringLiteral("Bilinmeyen metot: %1").arg(istek.metot));

    // Order matters: parameters are checked before the check callback sees them, the check may
    // replace values before the handler reads them, and the answer is completed only after the
    // handler.
    try {
        JsonYazici y;
        tel::cevapBasla(y, istek.id);
        IstekBaglami baglam(istek, *bulunan->tanim, y, kaynak, ortam);
        baglam.parametreleriDenetle();
        if (m_denetci)
            m_denetci(baglam);
        bulunan->isleyici(baglam);
        baglam.cevabiTamamla();
        tel::cevapBitir(y);
        // The finished answer is measured against the frame limit; one that is too large is
        // discarded and replaced by a short server error.
        if (static_cast<quint64>(y.veri().size()) > cerceveSiniri)
            return tel::hataCevabi(
                istek.id, true, kSunucuHatasi,
                QStringLiteral("Cevap çok büyük (%1 bayt); lütfen aramayı daraltın").arg(y.veri().size()));
        return y.al();
    } catch (const UzakHata& h) {
        return tel::hataCevabi(istek.id, true, h.sinif(), h.mesaj());
    } catch (const std::bad_alloc&) {
        return tel::hataCevabi(istek.id, true, kSunucuHatasi, QStringLiteral("Sunucuda bellek yetmedi"));
    } catch (const std::exception& e) {
        return tel::hataCevabi(istek.id, true, kSunucuHatasi, QString::fromUtf8(e.what()));
    } catch (...) {
        return tel::hataCevabi(istek.id, true, kSunucuHatasi, QStringLiteral("Bilinmeyen sunucu hatası"));
    }
}

} // namespace zelvar::rpc
