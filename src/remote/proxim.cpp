/*
 * The client side of remote calls. Each server method gets one Komut, made on its first call,
 * which writes a JSON request, sends it over the shared Baglanti and decodes the answer into a
 * Cevap it keeps. Each proxy method writes its arguments into that command through the yaz
 * overloads and reads the answer as an integer, boolean, text, table, byte stream or record.
 * Record results are passed to the same command's sahiplen. A run must start with istekBasla
 * before calistir, and istekBasla clears whatever the previous run of that command left.
 */
#include "proxim.h"

#include "baglanti.h"
#include "jsonyazici.h"
#include "katalog.h"
#include "tel.h"

namespace zelvar
{

using tel::Cevap;
using tel::kProtokolHatasi;

// ---- Komut -------------------------------------------------------------------------------

Komut::Komut(QString metot)
    : m_metot(std::move(metot)), m_text(tel::kMetotOnEki + m_metot), m_istek(std::make_unique<JsonYazici>()),
      m_belge(std::make_unique<tel::JsonBelge>()), m_cevap(std::make_unique<Cevap>()),
      m_yalnizOkur(yalnizOkur(m_metot.toStdString()))
{
}

// Defaulted here, where the member types' headers are included, so the unique_ptr members are
// destroyed with complete types.
Komut::~Komut() = default;

// Starts a run. It clears the previous result and answer, takes a new request number from the
// connection, and writes the request head with the method and the session. It then returns the
// writer, into which the caller writes the arguments in order before calling calistir.
JsonYazici& Komut::istekBasla(Baglanti& baglanti)
{
    // What the previous run returned is released now, as the next run begins.
    m_sonucNesnesi.reset();
    *m_cevap = Cevap{};
    *m_istek = JsonYazici();
    // The number is kept and later passed to cevapOku with the answer, which ties the reply to
    // this request.
    m_istekNo = baglanti.sonrakiIstekNo();
    tel::istekBasla(*m_istek, m_istekNo, m_metot, baglanti.oturum());
    return *m_istek;
}

// Closes the request, sends it and waits for the body, then parses the body into the kept
// JsonBelge and reads it into m_cevap. The returned reference points at that member, so it holds
// only until the next istekBasla on this command.
const Cevap& Komut::calistir(Baglanti& baglanti)
{
    tel::istekBitir(*m_istek);
    // The count is raised before sending, so a run that throws is counted as well.
    ++m_calismaSayisi;
    // m_yalnizOkur, fixed in the constructor from the method name, goes with every send of this
    // command.
    const QByteArray govde = baglanti.istekGonder(m_istek->veri(), m_yalnizOkur);
    try {
        m_belge->coz(govde);
        tel::cevapOku(*m_belge, m_istekNo, *m_cevap);
    } catch (const UzakHata& h) {
        // A frame we cannot read leaves the stream in an unknown state; an error answer does not.
        if (h.sinif() == kProtokolHatasi)
            baglanti.Kes();
        // The error is rethrown unchanged in both cases, so the caller sees its class and text.
        throw;
    }
    return *m_cevap;
}

// ---- parameters and results --------------------------------------------------------------

namespace
{

// The overload is chosen by each argument's type, and each call writes one positional parameter.
// int and qint64 are written as integers, double as a decimal, and QString as text.
void yaz(JsonYazici& y, int v)
{
    y.tamsayi(v);
}
void yaz(JsonYazici& y, qint64 v)
{
    y.tamsayi(v);
}
void yaz(JsonYazici& y, double v)
{
    y.ondalik(v);
}
void yaz(JsonYazici& y, const QString& v)
{
    y.metin(v);
}
// Writes a Bilgi as a record, or as null when it is empty; it is reset afterwards either way.
void yaz(JsonYazici& y, Bilgi&& v)
{
    if (v)
        y.kayit(*v);
    else
        y.bos();
    v.reset(); // the proxy owns what it was given
}

// The result readers each read the answer's sonuc as one type. They pass the protocol error class
// and a field name to the accessor for any error it raises.
int tamsayiSonuc(const Cevap& c)
{
    return c.sonuc.int32(kProtokolHatasi, "sonuç");
}
bool mantiksalSonuc(const Cevap& c)
{
    return c.sonuc.mantiksal(kProtokolHatasi, "sonuç");
}
QString metinSonuc(const Cevap& c)
{
    return c.sonuc.metin(kProtokolHatasi, "sonuç");
}
SonucTablosu tabloSonuc(const Cevap& c)
{
    return c.sonuc.tablo(kProtokolHatasi);
}

// A stream answer carries its length as the first output value and the bytes as the result. The
// two must agree, otherwise a protocol error names both sizes, received first. boy is set before
// the comparison, so the caller holds the announced length even when this throws.
QByteArray akisSonuc(const Cevap& c, qint64& boy)
{
    // An empty output list means the length is missing.
    if (c.cikti.diziBoyu() < 1)
        throw UzakHata(kProtokolHatasi, QStringLiteral("Akışın uzunluğu gelmedi"));
    boy = c.cikti.eleman(0).int64(kProtokolHatasi, "boy");
    QByteArray b = c.sonuc.akis(kProtokolHatasi, "sonuç");
    if (boy != b.size())
        throw UzakHata(kProtokolHatasi,
                       QStringLiteral("Akışın uzunluğu bildirilenden farklı: %1/%2").arg(b.size()).arg(boy));
    return b;
}

} // namespace

// ---- proxy -------------------------------------------------------------------------------

// clang-format off
#define ZELVAR_METOTLAR(X) \
    X(BuyukGetir) \
    X(OturumAc) \
    X(StokAraGetir) \
    X(YenilerVer2) \
    X(KampanyaliVer2) \
    X(AcilisEkranlarVer2) \
    X(SepetEkle2) \
    X(ResimVer5) \
    X(SepetVer2) \
    X(CariVadeGunGecmismiBul) \
    X(SepetGuncelle2) \
    X(SepetSatirSil) \
    X(SepetHepsiniSil) \
    X(SepetSecimGuncelle) \
    X(TeslimVer) \
    X(KargoVer) \
    X(KargolarVer) \
    X(SiparisKaydet) \
    X(OncekiSiparisler) \
    X(SiparisAyrintisi2) \
    X(SiparisAytintisiDip) \
    X(CariEkstreVer) \
    X(FaturaGetir) \
    X(FaturaAltGetir) \
    X(Tahsilat) \
    X(SanalposSiranoVer) \
    X(SAnalPosPdfVer) \
    X(BakiyelerVer2) \
    X(BakiyeDuzenle) \
    X(BakiyeDegistir) \
    X(BakiyeFiyatDegistir) \
    X(CariDurumVer) \
    X(TumSiparislerVer) \
    X(RaporAlinanSiparisler) \
    X(RaporEnCokSatilanStoklar) \
    X(CariAra) \
    X(CariSepetVer) \
    X(SepetSayisi) \
    X(TusSonuclariVer) \
    X(RaporGetir) \
    X(KayanYaziGetir) \
    X(BannerResimVer) \
    X(BannerResimVer2) \
    X(BannerResimVer3) \
    X(BalonGetir) \
    X(AcilisReklamAdet) \
    X(OturumKapat) \
    X(AcilisREklamVer) \
    X(MobilCariBilgisiGetir) \
    X(MailGonserCari) \
    X(MailGonserCariNormal) \
    X(HizliSiparisEslestir) \
    X(HizliSiparisEkle) \
    X(SepetDegisiklikVer) \
    X(SiparisKaydet2) \
    X(TekrarSiparisVer)
// clang-format on

struct TServerMethods1Client::Slotlar {
// Declares one slot per method, named F<method>Command, for example FOturumAcCommand; each stays
// null until its method is first called.
#define ZELVAR_SLOT(m) std::unique_ptr<Komut> F##m##Command;
    ZELVAR_METOTLAR(ZELVAR_SLOT)
#undef ZELVAR_SLOT

    const Komut* bul(QStringView metot) const
    {
// Compares the name with each method's spelling in list order. An unknown name, or a method not
// yet called, gives null.
#define ZELVAR_BUL(m)                                                                                                  \
    if (metot == QLatin1String(#m))                                                                                    \
        return F##m##Command.get();
        ZELVAR_METOTLAR(ZELVAR_BUL)
#undef ZELVAR_BUL
        return nullptr;
    }
};

// Refuses a connection that is not connected. The proxy keeps only a reference, so the Baglanti
// must outlive it.
TServerMethods1Client::TServerMethods1Client(Baglanti& baglanti)
    : m_baglanti(baglanti), m_slotlar(std::make_unique<Slotlar>())
{
    if (!baglanti.Connected())
        throw UzakHata(tel::kBaglantiHatasi,
                       QStringLiteral("Sunucu vekili açık olmayan bir bağlantı üzerinde kurulamaz"));
}

// Defaulted here, where Slotlar is complete, so m_slotlar can destroy it.
TServerMethods1Client::~TServerMethods1Client() = default;

// Looks up a command by method name; the result is null until that method has been called once.
const Komut* TServerMethods1Client::komut(QStringView metot) const
{
    return m_slotlar->bul(metot);
}

// The common body of every method. It makes the slot's Komut on first use and starts a request.
// The comma fold then writes each argument left to right with the yaz overload for its type, so
// parameter order on the wire is argument order. Finally it runs the request; the returned Cevap
// lives in the slot's command.
template <typename... A>
const Cevap& TServerMethods1Client::cagir(std::unique_ptr<Komut>& slot, const char* metot, A&&... girdiler)
{
    if (!slot)
        slot = std::make_unique<Komut>(QString::fromLatin1(metot));
    JsonYazici& y = slot->istekBasla(m_baglanti);
    (yaz(y, std::forward<A>(girdiler)), ...);
    return slot->calistir(m_baglanti);
}

// Pastes the method name into both the slot member and the method string, so BuyukGetir uses
// FBuyukGetirCommand and sends "BuyukGetir". __VA_OPT__ drops the comma for methods that take no
// arguments.
#define ZELVAR_CAGIR(m, ...) cagir(m_slotlar->F##m##Command, #m __VA_OPT__(, ) __VA_ARGS__)

// The record is read from sonuc and handed to this method's own command through sahiplen, and the
// pointer that sahiplen gives is returned.
TSonucBilgisi* TServerMethods1Client::BuyukGetir(const QString& idsi)
{
    const Cevap& c = ZELVAR_CAGIR(BuyukGetir, idsi);
    return m_slotlar->FBuyukGetirCommand->sahiplen(c.sonuc.kayit<TSonucBilgisi>(kProtokolHatasi));
}

// The session key comes back as the first output value. It is read before the record, so a missing
// key raises a protocol error and no record is taken.
TSonucBilgisi* TServerMethods1Client::OturumAc(const QString& idsi, const QString& adi, const QString& sifre,
                                               QString& anahtar)
{
    const Cevap& c = ZELVAR_CAGIR(OturumAc, idsi, adi, sifre);
    if (c.cikti.diziBoyu() < 1)
        throw UzakHata(kProtokolHatasi, QStringLiteral("Oturum anahtarı gelmedi"));
    anahtar = c.cikti.eleman(0).metin(kProtokolHatasi, "anahtar");
    return m_slotlar->FOturumAcCommand->sahiplen(c.sonuc.kayit<TSonucBilgisi>(kProtokolHatasi));
}

// The Bilgi is moved in and reset once it has been written, whatever the answer is.
SonucTablosu TServerMethods1Client::StokAraGetir(const QString& kod, Bilgi bilgi)
{
    return tabloSonuc(ZELVAR_CAGIR(StokAraGetir, kod, std::move(bilgi)));
}

// Table methods pass the answer straight to tabloSonuc.
SonucTablosu TServerMethods1Client::YenilerVer2(int carino)
{
    return tabloSonuc(ZELVAR_CAGIR(YenilerVer2, carino));
}

SonucTablosu TServerMethods1Client::KampanyaliVer2(int cario, int satici)
{
    return tabloSonuc(ZELVAR_CAGIR(KampanyaliVer2, cario, satici));
}

TAcilisEkranlariki* TServerMethods1Client::AcilisEkranlarVer2()
{
    const Cevap& c = ZELVAR_CAGIR(AcilisEkranlarVer2);
    return m_slotlar->FAcilisEkranlarVer2Command->sahiplen(c.sonuc.kayit<TAcilisEkranlariki>(kProtokolHatasi));
}

// Fourteen arguments go in this fixed order: ind1 before verenid and k, then ind2 to ind4 last.
// Swapping two arguments of the same type still compiles but sends the values in the wrong places.
int TServerMethods1Client::SepetEkle2(Bilgi bilgim, int carino, int stokno, const QString& barkod,
                                      const QString& stokadi, double miktar, double kdv, double fiyat, double ind1,
                                      int verenid, int k, double ind2, double ind3, double ind4)
{
    return tamsayiSonuc(ZELVAR_CAGIR(SepetEkle2, std::move(bilgim), carino, stokno, barkod, stokadi, miktar, kdv, fiyat,
                                     ind1, verenid, k, ind2, ind3, ind4));
}

// Returns the bytes together with their announced length, which akisSonuc checks against each
// other.
QByteArray TServerMethods1Client::ResimVer5(int stokno, qint64& boy)
{
    return akisSonuc(ZELVAR_CAGIR(ResimVer5, stokno), boy);
}

SonucTablosu TServerMethods1Client::SepetVer2(int carino)
{
    return tabloSonuc(ZELVAR_CAGIR(SepetVer2, carino));
}

QString TServerMethods1Client::CariVadeGunGecmismiBul(int carino)
{
    return metinSonuc(ZELVAR_CAGIR(CariVadeGunGecmismiBul, carino));
}

// Uses the same layout as SepetEkle2, with _sepetsirano in the place of k.
int TServerMethods1Client::SepetGuncelle2(Bilgi bilgim, int carino, int stokno, const QString& barkod,
                                          const QString& stokadi, double miktar, double kdv, double fiyat, double ind1,
                                          int verenid, int _sepetsirano, double ind2, double ind3, double ind4)
{
    return tamsayiSonuc(ZELVAR_CAGIR(SepetGuncelle2, std::move(bilgim), carino, stokno, barkod, stokadi, miktar, kdv,
                                     fiyat, ind1, verenid, _sepetsirano, ind2, ind3, ind4));
}

int TServerMethods1Client::SepetSatirSil(Bilgi bilgi, int satirno, const QString& aciklamam)
{
    return tamsayiSonuc(ZELVAR_CAGIR(SepetSatirSil, std::move(bilgi), satirno, aciklamam));
}

int TServerMethods1Client::SepetHepsiniSil(Bilgi bilgi)
{
    return tamsayiSonuc(ZELVAR_CAGIR(SepetHepsiniSil, std::move(bilgi)));
}

// No result is taken from the answer. calistir still parses it, so a frame that cannot be read
// still throws.
void TServerMethods1Client::SepetSecimGuncelle(int sirano, int secim)
{
    ZELVAR_CAGIR(SepetSecimGuncelle, sirano, secim);
}

SonucTablosu TServerMethods1Client::TeslimVer()
{
    return tabloSonuc(ZELVAR_CAGIR(TeslimVer));
}

SonucTablosu TServerMethods1Client::KargoVer()
{
    return tabloSonuc(ZELVAR_CAGIR(KargoVer));
}

SonucTablosu TServerMethods1Client::KargolarVer(int gn)
{
    return tabloSonuc(ZELVAR_CAGIR(KargolarVer, gn));
}

// Returns a boolean result. SiparisKaydet2 below adds a kontrol value and returns an integer
// instead.
bool TServerMethods1Client::SiparisKaydet(Bilgi BB, int _carino, int _teslim, int _kargo, const QString& _aciklama,
                                          int _verenid, int _kargoyeni)
{
    return mantiksalSonuc(
        ZELVAR_CAGIR(SiparisKaydet, std::move(BB), _carino, _teslim, _kargo, _aciklama, _verenid, _kargoyeni));
}

SonucTablosu TServerMethods1Client::OncekiSiparisler(int carino)
{
    return tabloSonuc(ZELVAR_CAGIR(OncekiSiparisler, carino));
}

SonucTablosu TServerMethods1Client::SiparisAyrintisi2(int carino, int idnosu)
{
    return tabloSonuc(ZELVAR_CAGIR(SiparisAyrintisi2, carino, idnosu));
}

// Like the other record methods, the record goes through this method's own command.
TSiparisDipAyrinti* TServerMethods1Client::SiparisAytintisiDip(int carino, int siranosu)
{
    const Cevap& c = ZELVAR_CAGIR(SiparisAytintisiDip, carino, siranosu);
    return m_slotlar->FSiparisAytintisiDipCommand->sahiplen(c.sonuc.kayit<TSiparisDipAyrinti>(kProtokolHatasi));
}

SonucTablosu TServerMethods1Client::CariEkstreVer(int carino)
{
    return tabloSonuc(ZELVAR_CAGIR(CariEkstreVer, carino));
}

SonucTablosu TServerMethods1Client::FaturaGetir(int carino, int idnosu)
{
    return tabloSonuc(ZELVAR_CAGIR(FaturaGetir, carino, idnosu));
}

SonucTablosu TServerMethods1Client::FaturaAltGetir(int idnosu)
{
    return tabloSonuc(ZELVAR_CAGIR(FaturaAltGetir, idnosu));
}

SonucTablosu TServerMethods1Client::Tahsilat(int idnosu)
{
    return tabloSonuc(ZELVAR_CAGIR(Tahsilat, idnosu));
}

int TServerMethods1Client::SanalposSiranoVer(int idnosu)
{
    return tamsayiSonuc(ZELVAR_CAGIR(SanalposSiranoVer, idnosu));
}

QByteArray TServerMethods1Client::SAnalPosPdfVer(int sirano, qint64& boy)
{
    return akisSonuc(ZELVAR_CAGIR(SAnalPosPdfVer, sirano), boy);
}

SonucTablosu TServerMethods1Client::BakiyelerVer2(int carino)
{
    return tabloSonuc(ZELVAR_CAGIR(BakiyelerVer2, carino));
}

// BakiyeDuzenle and BakiyeDegistir send identical argument lists and differ only in the method
// name.
int TServerMethods1Client::BakiyeDuzenle(Bilgi k, int stokno, int sepetsirano, int siparissirano, double Adet,
                                         double Bakiye, const QString& barkod)
{
    return tamsayiSonuc(
        ZELVAR_CAGIR(BakiyeDuzenle, std::move(k), stokno, sepetsirano, siparissirano, Adet, Bakiye, barkod));
}

int TServerMethods1Client::BakiyeDegistir(Bilgi k, int stokno, int sepetsirano, int siparissirano, double Adet,
                                          double Bakiye, const QString& barkod)
{
    return tamsayiSonuc(
        ZELVAR_CAGIR(BakiyeDegistir, std::move(k), stokno, sepetsirano, siparissirano, Adet, Bakiye, barkod));
}

// Extends the same list with fiyat and ind at the end.
int TServerMethods1Client::BakiyeFiyatDegistir(Bilgi k, int stokno, int sepetsirano, int siparissirano, double Adet,
                                               double Bakiye, const QString& barkod, double fiyat, double ind)
{
    return tamsayiSonuc(ZELVAR_CAGIR(BakiyeFiyatDegistir, std::move(k), stokno, sepetsirano, siparissirano, Adet,
                                     Bakiye, barkod, fiyat, ind));
}

QString TServerMethods1Client::CariDurumVer(int carino)
{
    return metinSonuc(ZELVAR_CAGIR(CariDurumVer, carino));
}

SonucTablosu TServerMethods1Client::TumSiparislerVer(int carino, int stokno)
{
    return tabloSonuc(ZELVAR_CAGIR(TumSiparislerVer, carino, stokno));
}

// tarih1 and tarih2 are written as decimals, like any double.
SonucTablosu TServerMethods1Client::RaporAlinanSiparisler(Bilgi bilgi, double tarih1, double tarih2)
{
    return tabloSonuc(ZELVAR_CAGIR(RaporAlinanSiparisler, std::move(bilgi), tarih1, tarih2));
}

SonucTablosu TServerMethods1Client::RaporEnCokSatilanStoklar(Bilgi bilgi, double tarih1, double tarih2)
{
    return tabloSonuc(ZELVAR_CAGIR(RaporEnCokSatilanStoklar, std::move(bilgi), tarih1, tarih2));
}

SonucTablosu TServerMethods1Client::CariAra(Bilgi bil, const QString& aranan)
{
    return tabloSonuc(ZELVAR_CAGIR(CariAra, std::move(bil), aranan));
}

SonucTablosu TServerMethods1Client::CariSepetVer(Bilgi bil, int n)
{
    return tabloSonuc(ZELVAR_CAGIR(CariSepetVer, std::move(bil), n));
}

int TServerMethods1Client::SepetSayisi(Bilgi bil)
{
    return tamsayiSonuc(ZELVAR_CAGIR(SepetSayisi, std::move(bil)));
}

TTusSonuclari* TServerMethods1Client::TusSonuclariVer(Bilgi bil)
{
    const Cevap& c = ZELVAR_CAGIR(TusSonuclariVer, std::move(bil));
    return m_slotlar->FTusSonuclariVerCommand->sahiplen(c.sonuc.kayit<TTusSonuclari>(kProtokolHatasi));
}

// The seven inputs are sent in order. size is only an output, filled from the answer, and is never
// written into the request.
QByteArray TServerMethods1Client::RaporGetir(int raporno, int bolum, int idno, int carino, const QString& saticiadi,
                                             double tarih1, double tarih2, qint64& size)
{
    return akisSonuc(ZELVAR_CAGIR(RaporGetir, raporno, bolum, idno, carino, saticiadi, tarih1, tarih2), size);
}

QString TServerMethods1Client::KayanYaziGetir()
{
    return metinSonuc(ZELVAR_CAGIR(KayanYaziGetir));
}

// The three banner methods differ only in the method name they send.
QByteArray TServerMethods1Client::BannerResimVer(qint64& size)
{
    return akisSonuc(ZELVAR_CAGIR(BannerResimVer), size);
}

QByteArray TServerMethods1Client::BannerResimVer2(qint64& size)
{
    return akisSonuc(ZELVAR_CAGIR(BannerResimVer2), size);
}

QByteArray TServerMethods1Client::BannerResimVer3(qint64& size)
{
    return akisSonuc(ZELVAR_CAGIR(BannerResimVer3), size);
}

SonucTablosu TServerMethods1Client::BalonGetir(Bilgi bil)
{
    return tabloSonuc(ZELVAR_CAGIR(BalonGetir, std::move(bil)));
}

int TServerMethods1Client::AcilisReklamAdet()
{
    return tamsayiSonuc(ZELVAR_CAGIR(AcilisReklamAdet));
}

// Sent like any other call, with the session that istekBasla takes from the connection.
int TServerMethods1Client::OturumKapat()
{
    return tamsayiSonuc(ZELVAR_CAGIR(OturumKapat));
}

// The answer for one position sira is read as a record through this method's command.
TAcilisEkran* TServerMethods1Client::AcilisREklamVer(int sira)
{
    const Cevap& c = ZELVAR_CAGIR(AcilisREklamVer, sira);
    return m_slotlar->FAcilisREklamVerCommand->sahiplen(c.sonuc.kayit<TAcilisEkran>(kProtokolHatasi));
}

// sirano is written before _idsi.
TMobilCariBilgisi* TServerMethods1Client::MobilCariBilgisiGetir(int sirano, const QString& _idsi)
{
    const Cevap& c = ZELVAR_CAGIR(MobilCariBilgisiGetir, sirano, _idsi);
    return m_slotlar->FMobilCariBilgisiGetirCommand->sahiplen(c.sonuc.kayit<TMobilCariBilgisi>(kProtokolHatasi));
}

// Sixteen text arguments go in the order listed. All are QString, so the compiler cannot catch two
// that are swapped.
int TServerMethods1Client::MailGonserCari(const QString& idsi, const QString& baslik, const QString& firmaadi,
                                          const QString& adres1, const QString& adres2, const QString& ilce,
                                          const QString& sehir, const QString& telefon, const QString& fax,
                                          const QString& vd, const QString& vn, const QString& yetkili,
                                          const QString& kullaniciadi, const QString& sifre, const QString& mail,
                                          const QString& kargoambar)
{
    return tamsayiSonuc(ZELVAR_CAGIR(MailGonserCari, idsi, baslik, firmaadi, adres1, adres2, ilce, sehir, telefon, fax,
                                     vd, vn, yetkili, kullaniciadi, sifre, mail, kargoambar));
}

// Sends the same sixteen arguments as MailGonserCari, with konu added last.
int TServerMethods1Client::MailGonserCariNormal(const QString& idsi, const QString& baslik, const QString& firmaadi,
                                                const QString& adres1, const QString& adres2, const QString& ilce,
                                                const QString& sehir, const QString& telefon, const QString& fax,
                                                const QString& vd, const QString& vn, const QString& yetkili,
                                                const QString& kullaniciadi, const QString& sifre, const QString& mail,
                                                const QString& kargoambar, const QString& konu)
{
    return tamsayiSonuc(ZELVAR_CAGIR(MailGonserCariNormal, idsi, baslik, firmaadi, adres1, adres2, ilce, sehir, telefon,
                                     fax, vd, vn, yetkili, kullaniciadi, sifre, mail, kargoambar, konu));
}

// satirlar is sent as one text value. Both quick-order calls take the same inputs; this one
// returns a table, while HizliSiparisEkle returns an integer.
SonucTablosu TServerMethods1Client::HizliSiparisEslestir(Bilgi bilgi, int carino, const QString& satirlar)
{
    return tabloSonuc(ZELVAR_CAGIR(HizliSiparisEslestir, std::move(bilgi), carino, satirlar));
}

int TServerMethods1Client::HizliSiparisEkle(Bilgi bilgi, int carino, const QString& satirlar)
{
    return tamsayiSonuc(ZELVAR_CAGIR(HizliSiparisEkle, std::move(bilgi), carino, satirlar));
}

// The control number is read from the first output value before the table, so a missing number
// throws even when a table is present.
SonucTablosu TServerMethods1Client::SepetDegisiklikVer(Bilgi bilgi, int carino, qint64& kontrol)
{
    const Cevap& c = ZELVAR_CAGIR(SepetDegisiklikVer, std::move(bilgi), carino);
    if (c.cikti.diziBoyu() < 1)
        throw UzakHata(kProtokolHatasi, QStringLiteral("Denetim numarası gelmedi"));
    kontrol = c.cikti.eleman(0).int64(kProtokolHatasi, "kontrol");
    return tabloSonuc(c);
}

// kontrol, the same type that SepetDegisiklikVer gives back, is written last as an integer.
int TServerMethods1Client::SiparisKaydet2(Bilgi BB, int _carino, int _teslim, int _kargo, const QString& _aciklama,
                                          int _verenid, int _kargoyeni, qint64 kontrol)
{
    return tamsayiSonuc(ZELVAR_CAGIR(SiparisKaydet2, std::move(BB), _carino, _teslim, _kargo, _aciklama, _verenid,
                                     _kargoyeni, kontrol));
}

// bilgi, carino and idnosu are written in that order, and the answer is read as a table.
SonucTablosu TServerMethods1Client::TekrarSiparisVer(Bilgi bilgi, int carino, int idnosu)
{
    return tabloSonuc(ZELVAR_CAGIR(TekrarSiparisVer, std::move(bilgi), carino, idnosu));
}

} // namespace zelvar
