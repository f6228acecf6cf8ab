#include "yardim_tanitim.h"

#include "messages/hareketliresim.h"
#include "messages/kayanyazi.h"
#include "messages/kayit.h"
#include "widgets/beklesin.h"
#include "widgets/kayitliparcalar.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QLayout>
#include <QTest>

using namespace zelvar;

QByteArray ornekGif()
{
    return QByteArray::fromHex(
        "47494638396108000600f00000ff000000000021f904000000000021ff0b4e45545343415045322e30030100"
        "00002c0000000008000600000206848fa9cb7d050021f90400000000002c0000000008000600800000ff"
        "0000000206848fa9cb7d05003b");
}

// Fills an image with one colour and encodes it as BMP into an in-memory buffer. The buffer is
// opened for writing first so that QImage::save has a device to write to.
QByteArray ornekBmp(QSize boyut, const QColor& renk)
{
    QImage r(boyut, QImage::Format_RGB32);
    r.fill(renk);
    QByteArray b;
    QBuffer t(&b);
    t.open(QIODevice::WriteOnly);
    r.save(&t, "BMP");
    return b;
}

// Works like ornekBmp but makes a fixed 600 x 400 JPEG. The bytes come back as upper-case hex
// text.
QString ornekEkranResmi(const QColor& renk)
{
    QImage r(600, 400, QImage::Format_RGB32);
    r.fill(renk);
    QByteArray b;
    QBuffer t(&b);
    t.open(QIODevice::WriteOnly);
    r.save(&t, "JPEG");
    return QString::fromLatin1(b.toHex().toUpper());
}

namespace
{

// Answers a banner request with the bytes as a quoted base64 string and the announced size in
// brackets. A negative boy announces the real size: 5 bytes with boy -1 give [5], while boy 100
// gives [100] whatever the payload.
QByteArray akisCevabi(const QByteArray& istek, const QByteArray& bayt, qint64 boy)
{
    return SahteSunucu::sonucCevabi(istek, '"' + bayt.toBase64() + '"',
                                    '[' + QByteArray::number(boy < 0 ? bayt.size() : boy) + ']');
}

// Wraps one opening screen as a typed JSON object with a fixed id of 1. The sira argument is
// written as FSiraNo.
QJsonObject ekranNesnesi(const AcilisEkrani& e, int sira)
{
    return {{QStringLiteral("type"), QStringLiteral("mobilstokunit.TAcilisEkran")},
            {QStringLiteral("id"), 1},
            {QStringLiteral("fields"), QJsonObject{{QStringLiteral("FSiraNo"), sira},
                                                   {QStringLiteral("FResim"), e.resim},
                                                   {QStringLiteral("FBaslik"), e.baslik},
                                                   {QStringLiteral("FArama"), e.arama}}}};
}

} // namespace

TanitimSunucusu::TanitimSunucusu()
{
    // Locking m_kilit stops the handler from reading the scenario while degistir is changing it.
    // The bool& argument is not used.
    m_sunucu = std::make_unique<SahteSunucu>([this](const QByteArray& i, bool&) -> QByteArray {
        QMutexLocker k(&m_kilit);
        const Senaryo& s = m_senaryo;
        const QString m = istekMetodu(i);
        if (m == QLatin1String("KayanYaziGetir"))
            return SahteSunucu::sonucCevabi(i, jsonMetni(s.kayanYazi));
        if (m == QLatin1String("BannerResimVer"))
            return akisCevabi(i, s.bas, s.basBoy);
        if (m == QLatin1String("BannerResimVer2"))
            return akisCevabi(i, s.serit, s.seritBoy);
        if (m == QLatin1String("BannerResimVer3"))
            return akisCevabi(i, s.alt, s.altBoy);
        if (m == QLatin1String("AcilisReklamAdet")) {
            // When sayiHatasi is set, the count request fails, so tests can cover an error at the
            // count step.
            if (s.sayiHatasi)
                return hataCevabi(i, "EServerError", "sayı alınamadı");
            // An ekranSayisi of -1 reports the real list size. Any other value can disagree with
            // the list: 3 announced with 2 screens makes the request for index 2 fail at the range
            // check below.
            return SahteSunucu::sonucCevabi(
                i, QByteArray::number(s.ekranSayisi < 0 ? int(s.ekranlar.size()) : s.ekranSayisi));
        }
        if (m == QLatin1String("AcilisREklamVer")) {
            // The first request parameter is taken as a zero-based screen index.
            const int sira = istekParametreleri(i).at(0).toInt();
            if (sira < 0 || sira >= s.ekranlar.size())
                return hataCevabi(i, "EServerError", "ekran yok");
            // FSiraNo is one-based here, so index 0 is sent as 1.
            return SahteSunucu::sonucCevabi(i, jsonMetni(ekranNesnesi(s.ekranlar[sira], sira + 1)));
        }
        if (m == QLatin1String("BalonGetir")) {
            QJsonArray satirlar;
            for (const QJsonArray& r : s.balonSatirlari)
                satirlar.append(r);
            // The columns are declared in the order SEPET, YENI, KAMPANYA, DUYURU, BAKIYE, so each
            // scenario row must list its values in that order. No rows gives an empty table.
            return SahteSunucu::sonucCevabi(
                i, jsonMetni(tabloJson({{QStringLiteral("SEPET"), QStringLiteral("integer")},
                                        {QStringLiteral("YENI"), QStringLiteral("integer")},
                                        {QStringLiteral("KAMPANYA"), QStringLiteral("integer")},
                                        {QStringLiteral("DUYURU"), QStringLiteral("integer")},
                                        {QStringLiteral("BAKIYE"), QStringLiteral("float")}},
                                       satirlar)));
        }
        return hataCevabi(i, "EMethodNotFound", "yok");
    });
}

TanitimSunucusu::~TanitimSunucusu() = default;

quint16 TanitimSunucusu::port() const
{
    return m_sunucu->port();
}

// Takes the method name from each raw request that the server recorded. It does not take m_kilit.
QStringList TanitimSunucusu::metotlar() const
{
    QStringList l;
    for (const QByteArray& i : m_sunucu->istekler())
        l << istekMetodu(i);
    return l;
}

// Runs f while holding the lock, so the next request sees the change made in f as a whole.
void TanitimSunucusu::degistir(const std::function<void(Senaryo&)>& f)
{
    QMutexLocker k(&m_kilit);
    f(m_senaryo);
}

namespace
{

// Builds the page registry: the message parts, then six empty tabs passed the numbers 10 to 80.
SayfaKaydi tanitimKaydi()
{
    SayfaKaydi k;
    mesajlarKaydet(k);
    k.sayfaEkle(bosSayfa(QStringLiteral("sstoklistesi"), QStringLiteral("Stok Listesi"), 10));
    k.sayfaEkle(bosSayfa(QStringLiteral("ssepet"), QStringLiteral("Sepet"), 20));
    k.sayfaEkle(bosSayfa(QStringLiteral("syeniler"), QStringLiteral("Yeni Stoklar"), 50));
    k.sayfaEkle(bosSayfa(QStringLiteral("skampanyali"), QStringLiteral("Kampanyalı Stoklar"), 60));
    k.sayfaEkle(bosSayfa(QStringLiteral("sTabSheetduyuru"), QStringLiteral("Duyurular"), 70));
    k.sayfaEkle(bosSayfa(QStringLiteral("sTabbakiyeler"), QStringLiteral("Bakiyeler"), 80));
    return k;
}

} // namespace

TanitimAna::TanitimAna() : AnaPencereTaklidi(tanitimKaydi())
{
    // The places the main window has: header banner, top strip, bottom band.
    auto* ust = new QWidget(this);
    auto* satir = new QHBoxLayout(ust);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->addStretch(1);
    parcalar().yuvayaKoy(Yuva::BaslikAfisi, ust, satir);
    auto* serit = new QWidget(this);
    auto* seritSatiri = new QHBoxLayout(serit);
    seritSatiri->setContentsMargins(0, 0, 0, 0);
    parcalar().yuvayaKoy(Yuva::UstSerit, serit, seritSatiri);
    auto* bant = new QWidget(this);
    auto* bantDikey = new QVBoxLayout(bant);
    bantDikey->setContentsMargins(0, 0, 0, 0);
    parcalar().yuvayaKoy(Yuva::AltBant, bant, bantDikey);
    // The insert calls below need the base's layout to be a QBoxLayout; otherwise qobject_cast
    // yields null.
    auto* l = qobject_cast<QBoxLayout*>(layout());
    // Inserting the strip at 0 and then the header at 0 puts the header on top, the strip below
    // it, then the existing content. The band is appended at the end.
    l->insertWidget(0, serit);
    l->insertWidget(0, ust);
    l->addWidget(bant);
    // The destructor undoes this registration with kaldir.
    hizmetler().kaydet<AramaYonlendirmeHizmeti>(this);
}

TanitimAna::~TanitimAna()
{
    hizmetler().kaldir<AramaYonlendirmeHizmeti>(this);
}

bool TanitimAna::baslangiciCalistir(int zamanAsimiMs)
{
    // The items are copied once, and each lambda captures that same list by value.
    const QList<BaslangicTanimi> ogeler = parcalar().kayit().baslangiclar();
    // The flag is shared so that the completion lambda still owns a live flag if the time-out ends
    // this call first.
    auto bitti = std::make_shared<bool>(false);
    // All background steps run first, in list order. The closing steps run only after Await sees
    // them finish, in this object's context.
    StartAsync([this, ogeler] {
        for (const BaslangicTanimi& o : ogeler)
            if (o.arkaPlan)
                o.arkaPlan(*this);
    })
        ->Await(
            [this, ogeler, bitti] {
                for (const BaslangicTanimi& o : ogeler)
                    if (o.sonra)
                        o.sonra(*this);
                *bitti = true;
            },
            this);
    QElapsedTimer t;
    t.start();
    // QTest::qWait keeps processing events while it waits, which lets the Await continuation be
    // delivered. A plain sleep would block that.
    while (!*bitti && t.elapsed() < zamanAsimiMs)
        QTest::qWait(10);
    // False means the time-out ran out before the closing steps set the flag.
    return *bitti;
}

// Each of these getters searches all descendants by object name and returns null if none has that
// name.
KayanYazi* TanitimAna::kayanyazi() const
{
    return findChild<KayanYazi*>(QStringLiteral("kayanyazi"));
}

KayanYazi* TanitimAna::altAfis() const
{
    return findChild<KayanYazi*>(QStringLiteral("RealTimeMarquee1"));
}

HareketliResim* TanitimAna::basAfisi() const
{
    return findChild<HareketliResim*>(QStringLiteral("RxGIFAnimator1"));
}

HareketliResim* TanitimAna::serit() const
{
    return findChild<HareketliResim*>(QStringLiteral("RxGIFAnimator2"));
}

QWidget* TanitimAna::altBant() const
{
    return findChild<QWidget*>(QStringLiteral("altBant"));
}
