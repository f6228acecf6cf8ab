#include "yardim_sepet.h"

#include "basket/kayit.h"
#include "basket/sepetsayfasi.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <QLineEdit>
#include <QTabWidget>
#include <atomic>
#include <future>
#include <thread>

using namespace zelvar;

namespace
{

// Builds one column descriptor, e.g. sutun("SEC", "integer") gives
// {"name":"SEC","type":"integer"}.
QJsonObject sutun(const char* ad, const char* tur)
{
    return QJsonObject{{QStringLiteral("name"), QString::fromLatin1(ad)},
                       {QStringLiteral("type"), QString::fromLatin1(tur)}};
}

// Wraps columns and rows in the compact {"columns":[...],"rows":[...]} table text that the
// table-returning methods answer with.
QByteArray tabloJson(const QJsonArray& sutunlar, const QJsonArray& satirlar)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("columns"), sutunlar}, {QStringLiteral("rows"), satirlar}})
        .toJson(QJsonDocument::Compact);
}

QByteArray metinJson(const QString& s)
{
    // Serialising a one-element array makes QJsonDocument quote and escape the string; for "a" the
    // array text is ["a"], and cutting the first and last byte leaves "a" with its quotes.
    QByteArray j = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return j.mid(1, j.size() - 2); // the string without the array around it
}

} // namespace

// ---------------------------------------------------------------------------------------

class SepetSunucusu::Dinleyici
{
public:
    explicit Dinleyici(std::function<QByteArray(const QByteArray&)> cevap) : m_cevap(std::move(cevap))
    {
        // The listening thread reports its port through this promise, so the constructor returns
        // only once the server is listening.
        std::promise<quint16> hazir;
        auto port = hazir.get_future();
        // Capturing hazir by reference is sound only because port.get() below blocks until
        // set_value has run, keeping the promise alive that long.
        m_is = std::thread([this, &hazir] {
            Kabul kabul(this);
            // Port 0 lets the system pick a free port, read back through serverPort().
            kabul.listen(QHostAddress::LocalHost, 0);
            hazir.set_value(kabul.serverPort());
            // Polling in 50 ms steps lets the loop notice m_dur within about that time;
            // incomingConnection runs inside waitForNewConnection on this thread.
            while (!m_dur)
                kabul.waitForNewConnection(50);
        });
        m_port = port.get();
    }
    ~Dinleyici()
    {
        // m_dur stops both the accept loop and every connection loop.
        m_dur = true;
        // The listening thread is joined first because it is the only one that adds to
        // m_baglantilar; once it has ended, the vector can be walked without a race.
        m_is.join();
        for (std::thread& t : m_baglantilar)
            t.join();
    }
    quint16 port() const { return m_port; }

private:
    class Kabul : public QTcpServer
    {
    public:
        explicit Kabul(Dinleyici* d) : m_d(d) {}

    protected:
        void incomingConnection(qintptr tanimlayici) override
        {
            // The descriptor is handed to a new thread rather than served here, so one slow or
            // held connection never blocks later accepts.
            m_d->m_baglantilar.emplace_back([d = m_d, tanimlayici] { d->hizmet(tanimlayici); });
        }

    private:
        Dinleyici* m_d;
    };

    // One connection: frames in, answers out, until the client closes it.
    void hizmet(qintptr tanimlayici)
    {
        // The socket is created on the serving thread and only used with blocking waits, so it
        // needs no event loop.
        QTcpSocket s;
        s.setSocketDescriptor(tanimlayici);
        QByteArray tampon;
        while (!m_dur && s.state() == QAbstractSocket::ConnectedState) {
            // The 50 ms timeout makes the loop re-check m_dur and the connection state regularly.
            if (!s.waitForReadyRead(50))
                continue;
            tampon += s.readAll();
            // Several frames can arrive in one read, and one frame can span several reads, so the
            // buffer is drained frame by frame and any partial tail stays for the next read.
            while (tampon.size() >= 4) {
                const auto* u = reinterpret_cast<const unsigned char*>(tampon.constData());
                // Each frame starts with a 4-byte big-endian length; bytes 00 00 01 02 give n =
                // 258, so the whole frame needs 262 bytes.
                const quint32 n = (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | u[3];
                // The frame is incomplete, so wait for more data.
                if (quint32(tampon.size()) < 4 + n)
                    break;
                const QByteArray istek = tampon.mid(4, n);
                tampon.remove(0, 4 + n);
                s.write(m_cevap(istek));
                // Each answer is flushed before the next frame is handled, at most one second per
                // wait.
                while (s.bytesToWrite() > 0 && s.waitForBytesWritten(1000)) {
                }
            }
        }
        s.abort();
    }

    std::function<QByteArray(const QByteArray&)> m_cevap;
    std::thread m_is;
    std::vector<std::thread> m_baglantilar; // touched only by the listening thread until the end
    std::atomic<bool> m_dur{false};
    quint16 m_port = 0;
};

SepetSunucusu::SepetSunucusu()
{
    // Each connection thread calls cevapla through this callback, so everything cevapla touches is
    // reached under m_kilit.
    m_dinleyici = std::make_unique<Dinleyici>([this](const QByteArray& istek) { return cevapla(istek); });
}

SepetSunucusu::~SepetSunucusu()
{
    // A SepetVer2 answer may be blocked on m_birak; releasing it first lets that connection thread
    // end, otherwise joining in Dinleyici's destructor would never return.
    bekletmeyiBitir();
    m_dinleyici.reset();
}

void SepetSunucusu::setStoklar(const QList<int>& stoknolar)
{
    QMutexLocker k(&m_kilit);
    m_stoklar = stoknolar;
}

void SepetSunucusu::sepetiBeklet()
{
    QMutexLocker k(&m_kilit);
    m_beklet = true;
}

void SepetSunucusu::bekletmeyiBitir()
{
    QMutexLocker k(&m_kilit);
    m_beklet = false;
    m_birak.wakeAll();
}

quint16 SepetSunucusu::port() const
{
    return m_dinleyici->port();
}

void SepetSunucusu::setSatirlar(const QList<SepetSatiri>& satirlar)
{
    QMutexLocker k(&m_kilit);
    m_satirlar = satirlar;
}

QList<SepetSatiri> SepetSunucusu::satirlar() const
{
    QMutexLocker k(&m_kilit);
    return m_satirlar;
}

void SepetSunucusu::setTeslimler(const QStringList& adlar)
{
    QMutexLocker k(&m_kilit);
    m_teslimler = adlar;
}

void SepetSunucusu::setKargoTurleri(const QStringList& adlar)
{
    QMutexLocker k(&m_kilit);
    m_kargoTurleri = adlar;
}

void SepetSunucusu::setFirmalar(const QList<KargoFirmasi>& firmalar)
{
    QMutexLocker k(&m_kilit);
    m_firmalar = firmalar;
}

void SepetSunucusu::setUyari(const QString& metin)
{
    QMutexLocker k(&m_kilit);
    m_uyari = metin;
}

void SepetSunucusu::setSiparisSonucu(bool sonuc)
{
    QMutexLocker k(&m_kilit);
    m_siparisSonucu = sonuc;
}

void SepetSunucusu::setDegisiklikler(const QList<QList<DegisenSatir>>& sirayla)
{
    QMutexLocker k(&m_kilit);
    m_degisiklikler = sirayla;
}

void SepetSunucusu::setSiparisCevaplari(const QList<int>& cevaplar)
{
    QMutexLocker k(&m_kilit);
    m_siparisCevaplari = cevaplar;
}

qint64 SepetSunucusu::sonKontrol() const
{
    QMutexLocker k(&m_kilit);
    return m_kontrol;
}

void SepetSunucusu::setGuncellemeSonucu(int sonuc)
{
    QMutexLocker k(&m_kilit);
    m_guncellemeSonucu = sonuc;
}

void SepetSunucusu::setHatali(const QString& metot, bool hatali)
{
    QMutexLocker k(&m_kilit);
    // Removing before adding keeps a method listed at most once, and setHatali(m, false) simply
    // removes it.
    m_hatalilar.removeAll(metot);
    if (hatali)
        m_hatalilar << metot;
}

QList<Cagri> SepetSunucusu::cagrilar() const
{
    QMutexLocker k(&m_kilit);
    return m_cagrilar;
}

QList<Cagri> SepetSunucusu::cagrilar(const QString& metot) const
{
    // cagrilar() copies the log under the lock, so the filtering runs on the copy without holding
    // it.
    QList<Cagri> r;
    for (const Cagri& c : cagrilar())
        if (c.metot == metot)
            r << c;
    return r;
}

void SepetSunucusu::cagrilariSil()
{
    QMutexLocker k(&m_kilit);
    m_cagrilar.clear();
}

QByteArray SepetSunucusu::cevapla(const QByteArray& istek)
{
    const QJsonObject o = QJsonDocument::fromJson(istek).object();
    // The method is the part after the first dot of "method", e.g. "X.SepetVer2" becomes
    // SepetVer2.
    const QString metot = o.value(QStringLiteral("method")).toString().section(QLatin1Char('.'), 1);
    const QJsonArray p = o.value(QStringLiteral("params")).toArray();
    // The lock is held for the rest of the answer, so a call is logged and answered against one
    // consistent state.
    QMutexLocker k(&m_kilit);
    m_cagrilar << Cagri{metot, p};
    auto sonuc = [&](const QByteArray& json, const QByteArray& cikti = {}) {
        return SahteSunucu::sonucCevabi(istek, json, cikti);
    };
    // A failing method answers with an EServerError carrying the request's id and the method's
    // name in the message; it is still logged above.
    if (m_hatalilar.contains(metot)) {
        const QByteArray g =
            "{\"id\":" + QByteArray::number(SahteSunucu::istekNo(istek)) +
            ",\"error\":{\"class\":\"EServerError\",\"message\":" + metinJson(metot + QStringLiteral(" başarısız")) +
            "}}";
        return SahteSunucu::cerceve(g);
    }

    if (metot == QLatin1String("SepetVer2")) {
        // wait releases m_kilit while held, so setters and bekletmeyiBitir can run; the loop
        // re-checks m_beklet after each wake.
        while (m_beklet)
            m_birak.wait(&m_kilit);
        const QJsonArray sutunlar = {sutun("SEC", "integer"),         sutun("VERILISTARIHI", "datetime"),
                                     sutun("SIRANO", "integer"),      sutun("STOKNO", "integer"),
                                     sutun("BARKOD", "string"),       sutun("STOKADI", "string"),
                                     sutun("MIKTAR", "float"),        sutun("BIRIMFIYAT", "float"),
                                     sutun("TUTAR", "float"),         sutun("INDIRIMYAZI", "string"),
                                     sutun("INDIRIMORANI1", "float"), sutun("INDIRIMORANI2", "float"),
                                     sutun("INDIRIMORANI3", "float"), sutun("INDIRIMORANI4", "float"),
                                     sutun("INDIRIMTUTAR", "float"),  sutun("NETBIRIMFIYAT", "float"),
                                     sutun("KDV", "integer"),         sutun("VERGITUTARI", "float"),
                                     sutun("NETTUTAR", "float"),      sutun("DURUM", "integer")};
        QJsonArray satirlar;
        for (const SepetSatiri& s : std::as_const(m_satirlar)) {
            // A line without sec gives a null SEC cell. INDIRIMYAZI joins the first two discounts,
            // e.g. 10 and 0 give "10+0". NETBIRIMFIYAT is net over quantity, and 0 when the
            // quantity is not positive, to avoid dividing by zero.
            satirlar.append(QJsonArray{s.sec ? QJsonValue(*s.sec) : QJsonValue(QJsonValue::Null),
                                       QStringLiteral("2024-05-02T10:15:00"),
                                       s.sirano,
                                       s.stokno,
                                       s.barkod,
                                       s.stokAdi,
                                       s.miktar,
                                       s.birimFiyat,
                                       s.tutar,
                                       QStringLiteral("%1+%2").arg(s.ind[0]).arg(s.ind[1]),
                                       s.ind[0],
                                       s.ind[1],
                                       s.ind[2],
                                       s.ind[3],
                                       s.indirim,
                                       s.miktar > 0 ? s.net / s.miktar : 0.0,
                                       s.kdv,
                                       s.vergi,
                                       s.net,
                                       1});
        }
        return sonuc(tabloJson(sutunlar, satirlar));
    }
    if (metot == QLatin1String("StokAraGetir")) {
        QJsonArray satirlar;
        // Each stock number n gives a row with barcode ZV n, name PARÇA n and fixed figures, e.g.
        // n = 5 gives ZV5 and PARÇA 5.
        for (int n : std::as_const(m_stoklar))
            satirlar.append(QJsonArray{n, QStringLiteral("ZV%1").arg(n), QStringLiteral("PARÇA %1").arg(n), 0, 20.0,
                                       100.0, 10.0, 0.0, 0.0, 0.0, QStringLiteral("10"), 1});
        return sonuc(tabloJson({sutun("STOK_STOKNO", "integer"), sutun("BARKOD", "string"), sutun("ADI", "string"),
                                sutun("K", "integer"), sutun("KDV", "float"), sutun("FIYAT", "float"),
                                sutun("IND1", "float"), sutun("IND2", "float"), sutun("IND3", "float"),
                                sutun("IND4", "float"), sutun("INDIRIMYAZI", "string"), sutun("DURUM", "integer")},
                               satirlar));
    }
    if (metot == QLatin1String("SepetEkle2")) {
        SepetSatiri y;
        for (const SepetSatiri& s : std::as_const(m_satirlar))
            y.sirano = std::max(y.sirano, s.sirano);
        // The new line number is one past the largest, but never below 101: an empty basket gets
        // 101, and a basket whose top number is 105 gets 106.
        y.sirano = std::max(y.sirano + 1, 101);
        // Only parameters 2 to 5 and 7 are read; the line keeps sec = 1 from SepetSatiri, so a
        // newly added line is ticked.
        y.stokno = p.at(2).toInt();
        y.barkod = p.at(3).toString();
        y.stokAdi = p.at(4).toString();
        y.miktar = p.at(5).toDouble();
        y.birimFiyat = p.at(7).toDouble();
        y.tutar = y.miktar * y.birimFiyat;
        y.net = y.tutar;
        m_satirlar << y;
        return sonuc("1");
    }
    if (metot == QLatin1String("CariVadeGunGecmismiBul"))
        return sonuc(metinJson(m_uyari));
    if (metot == QLatin1String("SepetSecimGuncelle")) {
        for (SepetSatiri& s : m_satirlar)
            if (s.sirano == p.at(0).toInt())
                s.sec = p.at(1).toInt();
        return sonuc("null");
    }
    if (metot == QLatin1String("SepetGuncelle2")) {
        // Quantity and price change only when the update result is 1; the line is found by the
        // number in parameter 10, and the result is returned either way.
        if (m_guncellemeSonucu == 1)
            for (SepetSatiri& s : m_satirlar)
                if (s.sirano == p.at(10).toInt()) {
                    s.miktar = p.at(5).toDouble();
                    s.birimFiyat = p.at(7).toDouble();
                }
        return sonuc(QByteArray::number(m_guncellemeSonucu));
    }
    if (metot == QLatin1String("SepetSatirSil")) {
        // The answer is the count of removed lines, 0 when no line has the number in parameter 1.
        const int n =
            static_cast<int>(m_satirlar.removeIf([&](const SepetSatiri& s) { return s.sirano == p.at(1).toInt(); }));
        return sonuc(QByteArray::number(n));
    }
    if (metot == QLatin1String("SepetHepsiniSil")) {
        const auto n = m_satirlar.size();
        m_satirlar.clear();
        return sonuc(QByteArray::number(n));
    }
    if (metot == QLatin1String("TeslimVer") || metot == QLatin1String("KargoVer")) {
        // Both lists are numbered by position from 1, e.g. {"A","B"} gives rows 1 A and 2 B.
        const QStringList& adlar = metot == QLatin1String("TeslimVer") ? m_teslimler : m_kargoTurleri;
        QJsonArray satirlar;
        for (int i = 0; i < adlar.size(); ++i)
            satirlar.append(QJsonArray{i + 1, adlar[i]});
        return sonuc(tabloJson({sutun("SIRANO", "integer"), sutun("ADI", "string")}, satirlar));
    }
    if (metot == QLatin1String("KargolarVer")) {
        QJsonArray satirlar;
        for (const KargoFirmasi& f : std::as_const(m_firmalar))
            if (f.turno == p.at(0).toInt())
                satirlar.append(QJsonArray{f.sirano, f.adi, f.uyari, f.turno});
        return sonuc(tabloJson(
            {sutun("SIRANO", "integer"), sutun("ADI", "string"), sutun("UYARI", "string"), sutun("TURNO", "integer")},
            satirlar));
    }
    if (metot == QLatin1String("SiparisKaydet")) {
        // On success the ticked lines (sec equal to 1) leave the basket, as after a placed order;
        // null and 0 lines stay.
        if (m_siparisSonucu)
            m_satirlar.removeIf([](const SepetSatiri& s) { return s.sec && *s.sec == 1; });
        return sonuc(m_siparisSonucu ? "true" : "false");
    }
    if (metot == QLatin1String("SepetDegisiklikVer")) {
        // value(0) gives an empty list when nothing was set, meaning no changes. The last entry is
        // never removed, so for [A, B] the first call reports A and every later call reports B.
        const QList<DegisenSatir> degisen = m_degisiklikler.value(0);
        if (m_degisiklikler.size() > 1)
            m_degisiklikler.removeFirst();
        QJsonArray satirlar;
        for (const DegisenSatir& d : degisen) {
            for (const SepetSatiri& s : std::as_const(m_satirlar)) {
                if (s.sirano != d.sirano)
                    continue;
                auto yazi = [](double r) { return r > 0 ? QString::number(r) : QString(); };
                satirlar.append(QJsonArray{s.sirano,
                                           s.stokno,
                                           s.barkod,
                                           s.stokAdi,
                                           s.miktar,
                                           d.eskiFiyat,
                                           d.yeniFiyat,
                                           d.eskiInd1,
                                           0,
                                           0,
                                           0,
                                           d.yeniInd1,
                                           0,
                                           0,
                                           0,
                                           yazi(d.eskiInd1),
                                           yazi(d.yeniInd1),
                                           s.kdv,
                                           s.kdv,
                                           d.eskiDurum,
                                           d.yeniDurum});
            }
        }
        const QJsonArray sutunlar = {
            sutun("SIRANO", "integer"),         sutun("STOKNO", "integer"),         sutun("BARKOD", "string"),
            sutun("STOKADI", "string"),         sutun("MIKTAR", "float"),           sutun("ESKIFIYAT", "float"),
            sutun("YENIFIYAT", "float"),        sutun("ESKIIND1", "float"),         sutun("ESKIIND2", "float"),
            sutun("ESKIIND3", "float"),         sutun("ESKIIND4", "float"),         sutun("YENIIND1", "float"),
            sutun("YENIIND2", "float"),         sutun("YENIIND3", "float"),         sutun("YENIIND4", "float"),
            sutun("ESKIINDIRIMYAZI", "string"), sutun("YENIINDIRIMYAZI", "string"), sutun("ESKIKDV", "integer"),
            sutun("YENIKDV", "integer"),        sutun("ESKIDURUM", "integer"),      sutun("YENIDURUM", "integer")};
        // Each re-check hands out the next number as the call's second output, e.g. "[3]" on the
        // third call.
        ++m_kontrol;
        return sonuc(tabloJson(sutunlar, satirlar), "[" + QByteArray::number(m_kontrol) + "]");
    }
    if (metot == QLatin1String("SiparisKaydet2")) {
        // Queued answers are used first, one per call; after that the answer follows
        // m_siparisSonucu.
        int cevap = m_siparisSonucu ? 1 : 0;
        if (!m_siparisCevaplari.isEmpty())
            cevap = m_siparisCevaplari.takeFirst();
        if (cevap == 1)
            m_satirlar.removeIf([](const SepetSatiri& s) { return s.sec && *s.sec == 1; });
        return sonuc(QByteArray::number(cevap));
    }
    if (metot == QLatin1String("ResimVer5"))
        return sonuc("\"\"", "[0]");
    // Any method not handled above is answered with an EMethodNotFound error.
    const QByteArray g = "{\"id\":" + QByteArray::number(SahteSunucu::istekNo(istek)) +
                         ",\"error\":{\"class\":\"EMethodNotFound\",\"message\":\"yok\"}}";
    return SahteSunucu::cerceve(g);
}

// ---------------------------------------------------------------------------------------

namespace
{

// The stock tab as far as the basket uses it: the main search box.
class AramaTaklidi : public QLineEdit, public AramaHizmeti
{
public:
    // The object name lets tests and the basket find the box as araedit.
    explicit AramaTaklidi(QWidget* ust) : QLineEdit(ust) { setObjectName(QStringLiteral("araedit")); }
    void ara(const QString& metin) override { setText(metin); }
    void aramaKutusunuOdakla() override
    {
        // Selecting before focusing means the next typed text replaces the old search.
        selectAll();
        setFocus();
    }
};

SayfaKaydi sepetKaydi()
{
    SayfaKaydi kayit;
    kayit.sayfaEkle(bosSayfa(QStringLiteral("sstoklistesi"), QStringLiteral("Stok Listesi"), 10));
    kayit.yuvaEkle({.yuva = Yuva::AramaCubugu, .olustur = [](AnaBaglam& ana, QWidget* ust) -> QWidget* {
                        auto* kutu = new AramaTaklidi(ust);
                        ana.hizmetler().kaydet<AramaHizmeti>(kutu);
                        return kutu;
                    }});
    sepetKaydet(kayit);
    return kayit;
}

} // namespace

SahteAna::SahteAna(quint16 port) : m_pencere(std::make_unique<AnaPencereTaklidi>(sepetKaydi()))
{
    // The connection goes to the given local port with a 2 s connect limit and a 10 s call limit;
    // the session fields below are the customer the basket runs for.
    Baglanti& bagc = m_pencere->bagc;
    m_pencere->sunucu(port);
    bagc.setBaglanmaSuresiMs(2000);
    bagc.setCagriSuresiMs(10000);
    TSonucBilgisi& b = m_pencere->sbilgi;
    b.setCARINO(7);
    b.setSirano(3);
    b.setADI(QStringLiteral("Usta Bayi"));
    b.setCariAdi(QStringLiteral("Deneme Otomotiv"));
    b.setMusteriTipi(0);
    // The basket page is looked up by its name; dynamic_cast leaves m_sepet null if that page is
    // not a SepetSayfasi.
    m_sepet = dynamic_cast<SepetSayfasi*>(m_pencere->sayfa(QStringLiteral("ssepet")));
    m_pencere->show();
}

SahteAna::~SahteAna()
{
    // Waits up to 5 s so background work started by the tests ends before the window is destroyed.
    islerBitsin(5000);
}

QString SahteAna::sekmeBasligi() const
{
    return m_pencere->sekmeBasligi(QStringLiteral("ssepet"));
}

bool SahteAna::sepetiGoster()
{
    // Making the basket current triggers its show handler, which starts the load that islerBitsin
    // then waits for.
    m_pencere->sekmeler()->setCurrentWidget(m_sepet);
    return islerBitsin();
}

bool SahteAna::yenidenGoster()
{
    // Index 0 is the stock list registered first, so the next step shows the basket anew.
    m_pencere->sekmeler()->setCurrentIndex(0);
    return sepetiGoster();
}

bool islerBitsin(int zamanAsimiMs)
{
    // Both waits always run, even if the first times out.
    const bool a = butunIslerBitsin(zamanAsimiMs);
    const bool b = SepetSayfasi::uyariIsleriBitsin(zamanAsimiMs);
    // Processing events delivers finished results, which can start more jobs, so the background
    // jobs are waited for a second time before the result is reported.
    QCoreApplication::processEvents();
    return a && b && butunIslerBitsin(zamanAsimiMs);
}

// ---------------------------------------------------------------------------------------

QList<SepetSatiri> ornekSepet(int n, int isaretli)
{
    // The line at index i is numbered 101 + i and ticked when i < isaretli. For i = 1: quantity 2,
    // unit price 20, amount 40, discount 4, net 36, tax 7.2, name PARÇA B.
    QList<SepetSatiri> r;
    for (int i = 0; i < n; ++i) {
        SepetSatiri s;
        s.sirano = 101 + i;
        s.sec = i < isaretli ? 1 : 0;
        s.miktar = i + 1;
        s.birimFiyat = 10.0 * (i + 1);
        s.tutar = s.miktar * s.birimFiyat;
        s.indirim = s.tutar / 10;
        s.net = s.tutar - s.indirim;
        s.vergi = s.net / 5;
        s.ind[0] = 10;
        s.barkod = QStringLiteral("BRK-%1").arg(s.sirano);
        s.stokAdi = QStringLiteral("PARÇA %1").arg(QChar(u'A' + i));
        s.stokno = 1000 + i;
        r << s;
    }
    return r;
}
