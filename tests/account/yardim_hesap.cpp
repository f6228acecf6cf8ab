#include "yardim_hesap.h"

#include "account/cariekstre.h"
#include "account/kayit.h"
#include "account/oncekisiparisler.h"
#include "account/sanalpos.h"
#include "remote/sonuctablosu.h"
#include "widgets/beklesin.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

using namespace zelvar;

// Produces {"columns":[{"name","type"}...],"rows":[...]}. Names are read as UTF-8 and types as
// Latin-1, and rows are copied as given with no check against the column count.
QByteArray tabloJson(const QList<Kolon>& kolonlar, const QList<QJsonArray>& satirlar)
{
    QJsonArray k;
    for (const Kolon& c : kolonlar)
        k.append(QJsonObject{{QStringLiteral("name"), QString::fromUtf8(c.ad)},
                             {QStringLiteral("type"), QString::fromLatin1(c.tur)}});
    QJsonArray s;
    for (const QJsonArray& r : satirlar)
        s.append(r);
    return QJsonDocument(QJsonObject{{QStringLiteral("columns"), k}, {QStringLiteral("rows"), s}})
        .toJson(QJsonDocument::Compact);
}

QByteArray metinJson(const QString& s)
{
    // The string is wrapped in a one-element array so QJsonDocument escapes it, and then the
    // brackets are cut off. For example, a"b becomes ["a\"b"] and then "a\"b".
    const QByteArray j = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return j.mid(1, j.size() - 2);
}

QByteArray dipJson(const QMap<QString, QString>& alanlar)
{
    QByteArray f;
    // Fields are written in this fixed order with an "F" prefix, and names not in the map get an
    // empty string. For example, {"Durumu":"X"} gives "FDurumu":"X" and empty values for the other
    // seven.
    for (const char* ad :
         {"SizinMesaj", "Durumu", "Veren", "Kargo", "BizimMesaj", "TeslimCinsi", "KargoCinsi", "SaticiNotu"}) {
        if (!f.isEmpty())
            f += ',';
        f += "\"F" + QByteArray(ad) + "\":" + metinJson(alanlar.value(QString::fromLatin1(ad)));
    }
    return "{\"type\":\"baglantiu.TSiparisDipAyrinti\",\"id\":1,\"fields\":{" + f + "}}";
}

class HesapSunucusu::Dinleyici
{
public:
    explicit Dinleyici(std::function<QByteArray(const QByteArray&)> cevap) : m_cevap(std::move(cevap))
    {
        // The constructor blocks on port.get() until the thread reports its port, so capturing the
        // local promise by reference stays valid. The QTcpServer is created on the worker thread
        // and lives there.
        std::promise<quint16> hazir;
        auto port = hazir.get_future();
        m_is = std::thread([this, &hazir] {
            Kabul kabul(this);
            // Port 0 lets the system choose a free loopback port.
            kabul.listen(QHostAddress::LocalHost, 0);
            hazir.set_value(kabul.serverPort());
            // The 50 ms wait bounds how long the thread takes to notice m_dur.
            while (!m_dur)
                kabul.waitForNewConnection(50);
        });
        m_port = port.get();
    }
    ~Dinleyici()
    {
        // The acceptor is joined first, so nothing is appended to m_baglantilar while the
        // connection threads are being joined. Each of those threads leaves its loop within one 50
        // ms wait.
        m_dur = true;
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
            // This runs on the listening thread inside waitForNewConnection. The socket descriptor
            // is handed over raw, and the QTcpSocket is created on the connection's own thread.
            m_d->m_baglantilar.emplace_back([d = m_d, tanimlayici] { d->hizmet(tanimlayici); });
        }

    private:
        Dinleyici* m_d;
    };

    // One connection: frames in, answers out, until the client closes it.
    void hizmet(qintptr tanimlayici)
    {
        QTcpSocket s;
        s.setSocketDescriptor(tanimlayici);
        QByteArray tampon;
        while (!m_dur && s.state() == QAbstractSocket::ConnectedState) {
            if (!s.waitForReadyRead(50))
                continue;
            tampon += s.readAll();
            // Each frame is a 4-byte big-endian length followed by that many bytes, for example 00
            // 00 00 05 and then a 5-byte request. Several frames in one read are each answered,
            // and a partial frame waits for more data.
            while (tampon.size() >= 4) {
                const auto* u = reinterpret_cast<const unsigned char*>(tampon.constData());
                const quint32 n = (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | u[3];
                if (quint32(tampon.size()) < 4 + n)
                    break;
                const QByteArray istek = tampon.mid(4, n);
                // The consumed frame is removed before answering, so the next loop pass starts at
                // the following length prefix.
                tampon.remove(0, 4 + n);
                s.write(m_cevap(istek));
                // The answer is flushed before reading on, and the loop stops if a 1 s write wait
                // fails.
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

HesapSunucusu::HesapSunucusu()
{
    // The handler captures this, so the listener must be gone before the maps and the mutex it
    // uses.
    m_dinleyici = std::make_unique<Dinleyici>([this](const QByteArray& istek) { return cevapla(istek); });
}

HesapSunucusu::~HesapSunucusu()
{
    // Releasing first wakes any connection thread waiting at the gate. The reset then joins every
    // thread while the handlers and the mutex still exist.
    birak();
    m_dinleyici.reset();
}

quint16 HesapSunucusu::port() const
{
    return m_dinleyici->port();
}

void HesapSunucusu::isle(const QString& metot, Isleyici isleyici)
{
    QMutexLocker k(&m_kilit);
    m_isleyiciler[metot] = std::move(isleyici);
}

void HesapSunucusu::sonuc(const QString& metot, const QByteArray& json)
{
    // The handler ignores the parameters and returns fixed JSON as the result, with no outputs and
    // no error.
    isle(metot, [json](const QJsonArray&) { return Cevap{json, {}, {}}; });
}

void HesapSunucusu::hata(const QString& metot, const QString& mesaj)
{
    isle(metot, [mesaj](const QJsonArray&) { return Cevap{{}, {}, mesaj}; });
}

void HesapSunucusu::tut(const QString& metot)
{
    QMutexLocker k(&m_kilit);
    m_tutulan = metot;
}

void HesapSunucusu::birak()
{
    {
        QMutexLocker k(&m_kilit);
        m_tutulan.clear();
    }
    // Releases 100 permits, so up to 100 calls waiting at the gate continue.
    m_kapi.release(100);
}

QStringList HesapSunucusu::cagrilar() const
{
    QMutexLocker k(&m_kilit);
    QStringList r;
    for (const auto& c : m_cagrilar)
        r << c.first;
    return r;
}

QList<QJsonArray> HesapSunucusu::parametreler(const QString& metot) const
{
    QMutexLocker k(&m_kilit);
    QList<QJsonArray> r;
    for (const auto& c : m_cagrilar)
        if (c.first == metot)
            r << c.second;
    return r;
}

void HesapSunucusu::temizle()
{
    QMutexLocker k(&m_kilit);
    m_cagrilar.clear();
}

QByteArray HesapSunucusu::cevapla(const QByteArray& istek)
{
    const QJsonObject o = QJsonDocument::fromJson(istek).object();
    // The method name is everything after the first dot, so "Sinif.Metot" gives "Metot".
    const QString metot = o.value(QStringLiteral("method")).toString().section(QLatin1Char('.'), 1);
    Isleyici isleyici;
    bool tutulacak = false;
    {
        QMutexLocker k(&m_kilit);
        // Every call is logged before the handler lookup, even one with no handler, so the counts
        // include unanswered calls.
        m_cagrilar.append({metot, o.value(QStringLiteral("params")).toArray()});
        isleyici = m_isleyiciler.value(metot);
        tutulacak = m_tutulan == metot;
    }
    // The wait happens outside the lock so other connections keep being served. After 20 s the
    // call is answered anyway.
    if (tutulacak)
        m_kapi.tryAcquire(1, 20000);
    if (!isleyici)
        return SahteSunucu::cerceve("{\"id\":" + QByteArray::number(SahteSunucu::istekNo(istek)) +
                                    ",\"error\":{\"class\":\"EMethodNotFound\",\"message\":\"yok\"}}");
    const Cevap c = isleyici(o.value(QStringLiteral("params")).toArray());
    // A non-empty hata becomes an EServerError whose message is escaped through metinJson.
    if (!c.hata.isEmpty())
        return SahteSunucu::cerceve("{\"id\":" + QByteArray::number(SahteSunucu::istekNo(istek)) +
                                    ",\"error\":{\"class\":\"EServerError\",\"message\":" + metinJson(c.hata) + "}}");
    return SahteSunucu::sonucCevabi(istek, c.sonuc, c.cikti);
}

const SonucTablosu& SepetTaklidi::sepetTablosu() const
{
    // All calls share one static empty table.
    static const SonucTablosu bos;
    return bos;
}

namespace
{

SayfaKaydi hesapKaydi()
{
    SayfaKaydi kayit;
    kayit.sayfaEkle(bosSayfa(QStringLiteral("sstoklistesi"), QStringLiteral("Stok Listesi"), 10));
    hesapKaydet(kayit);
    return kayit;
}

} // namespace

HesapAna::HesapAna(quint16 port) : m_pencere(std::make_unique<AnaPencereTaklidi>(hesapKaydi()))
{
    m_pencere->sunucu(port);
    // Connecting times out after 2 s and each call after 10 s.
    m_pencere->bagc.setBaglanmaSuresiMs(2000);
    m_pencere->bagc.setCagriSuresiMs(10000);
    TSonucBilgisi& b = m_pencere->sbilgi;
    b.setCARINO(7);
    b.setSirano(3);
    b.setADI(QStringLiteral("USTA"));
    b.setCariAdi(QStringLiteral("Deneme Otomotiv"));
    b.setMusteriTipi(0);
    // The services point at the public members sepet and hesap. m_pencere is declared after them,
    // so it is destroyed before them.
    m_pencere->hizmetler().kaydet<SepetHizmeti>(&sepet);
    m_pencere->hizmetler().kaydet<HesapHizmeti>(&hesap);
    m_pencere->show();
}

HesapAna::~HesapAna()
{
    // Pending work gets up to 5 s to finish before the window goes.
    islerBitsin(5000);
}

OncekiSiparisler* HesapAna::onceki() const
{
    // Pages are looked up by object name, and dynamic_cast yields null if a page is missing or of
    // another type.
    return dynamic_cast<OncekiSiparisler*>(m_pencere->sayfa(QStringLiteral("sonceki")));
}

CariEkstre* HesapAna::ekstre() const
{
    return dynamic_cast<CariEkstre*>(m_pencere->sayfa(QStringLiteral("sccariekstre")));
}

SanalPos* HesapAna::sanalPos() const
{
    return dynamic_cast<SanalPos*>(m_pencere->sayfa(QStringLiteral("ss")));
}

bool HesapAna::goster(const QString& sayfaAdi)
{
    m_pencere->sekmeler()->setCurrentWidget(m_pencere->sayfa(sayfaAdi));
    return islerBitsin();
}

QString HesapAna::aktifSekme() const
{
    QWidget* w = m_pencere->sekmeler()->currentWidget();
    return w ? w->objectName() : QString();
}

bool islerBitsin(int zamanAsimiMs)
{
    const bool a = butunIslerBitsin(zamanAsimiMs);
    // Events are processed so that results posted back to the interface are handled. Handling them
    // may start new work, so the wait is repeated, and the result is true only if both waits
    // succeed.
    QCoreApplication::processEvents();
    return a && butunIslerBitsin(zamanAsimiMs);
}

QList<Kolon> oncekiKolonlari()
{
    // There are 13 columns, matching the 13 values of oncekiSatiri by position.
    return {{"CARINO", "integer"}, {"IDNO", "integer"}, {"TARIH", "datetime"},  {"KARGO", "string"},
            {"TESLIM", "string"},  {"VEREN", "string"}, {"VERGI", "float"},     {"NETTUTAR", "float"},
            {"TUTAR", "float"},    {"DURUM", "string"}, {"KARGOADI", "string"}, {"VERENINNOTU", "memo"},
            {"ALANNOTU", "memo"}};
}

QJsonArray oncekiSatiri(int idno, const QString& durum)
{
    // CARINO 7 is the dealer HesapAna signs in as.
    return {7,
            idno,
            QStringLiteral("2024-05-02T10:15:00"),
            QStringLiteral("Alıcı Ödemeli"),
            QStringLiteral("Gel Al"),
            QStringLiteral("USTA"),
            20.0,
            100.0,
            120.0,
            durum,
            QStringLiteral("Anadolu Kargo"),
            QString(),
            QString()};
}
