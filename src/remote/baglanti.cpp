#include "baglanti.h"

#include "sertifikapini.h"
#include "tel.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

namespace zelvar
{

namespace
{

std::atomic<qint64> g_acilan{0};
std::atomic<qint64> g_devamEden{0};
std::atomic<qint64> g_istek{0};

// Idle connections wait here between calls, detached from any thread; a thread that takes one
// pulls it to itself. A few are enough: the main connection and the background work running at
// the same time. One the server may have closed meanwhile is checked when taken.
std::atomic<int> g_havuzSiniri{8};
constexpr qint64 kBostaSiniriMs = 50000; // below the server's idle time-out, so rarely found closed

struct Bosta {
    QString anahtar;
    std::unique_ptr<QTcpSocket> soket;
    QElapsedTimer sure;
};

void birak(std::unique_ptr<QTcpSocket> s)
{
    if (!s)
        return;
    if (!s->thread())
        s->moveToThread(QThread::currentThread());
    if (s->thread() == QThread::currentThread())
        s->abort();
    s.reset();
}

class Havuz
{
public:
    ~Havuz() { bosalt(); }

    void koy(const QString& anahtar, std::unique_ptr<QTcpSocket> s)
    {
        std::unique_ptr<QTcpSocket> fazla;
        {
            std::lock_guard k(m_kilit);
            Bosta b{anahtar, std::move(s), {}};
            b.sure.start();
            m_bosta.push_back(std::move(b));
            if (m_bosta.size() > size_t(std::max(0, g_havuzSiniri.load()))) {
                fazla = std::move(m_bosta.front().soket);
                m_bosta.pop_front();
            }
        }
        birak(std::move(fazla));
    }

    // The most recently used idle connection for `anahtar` that is still open, else null.
    std::unique_ptr<QTcpSocket> al(const QString& anahtar)
    {
        for (;;) {
            Bosta b;
            {
                std::lock_guard k(m_kilit);
                auto it = std::find_if(m_bosta.rbegin(), m_bosta.rend(),
                                       [&](const Bosta& x) { return x.anahtar == anahtar; });
                if (it == m_bosta.rend())
                    return nullptr;
                b = std::move(*it);
                m_bosta.erase(std::next(it).base());
            }
            b.soket->moveToThread(QThread::currentThread());
            if (b.sure.elapsed() < kBostaSiniriMs && b.soket->state() == QAbstractSocket::ConnectedState) {
                // A close or reset the server sent while the connection sat idle shows now.
                b.soket->waitForReadyRead(0);
                if (b.soket->state() == QAbstractSocket::ConnectedState && b.soket->bytesAvailable() == 0)
                    return std::move(b.soket);
            }
            birak(std::move(b.soket));
        }
    }

    void bosalt()
    {
        std::deque<Bosta> hepsi;
        {
            std::lock_guard k(m_kilit);
            hepsi.swap(m_bosta);
            m_biletler.clear();
        }
        for (Bosta& b : hepsi)
            birak(std::move(b.soket));
    }

    int sayi()
    {
        std::lock_guard k(m_kilit);
        return int(m_bosta.size());
    }

    QByteArray bilet(const QString& anahtar)
    {
        std::lock_guard k(m_kilit);
        return m_biletler.value(anahtar);
    }
    void biletKoy(const QString& anahtar, const QByteArray& bilet)
    {
        std::lock_guard k(m_kilit);
        m_biletler.insert(anahtar, bilet);
    }

private:
    std::mutex m_kilit;
    std::deque<Bosta> m_bosta;
    QHash<QString, QByteArray> m_biletler;
};

Havuz& havuz()
{
    static Havuz h;
    // Idle sockets go while the application object still stands, not among the static objects.
    static const bool kayitli = [] {
        if (QCoreApplication::instance())
            qAddPostRoutine([] { havuz().bosalt(); });
        return true;
    }();
    Q_UNUSED(kayitli);
    return h;
}

// The TLS session the server handed this connection, for the next connection to resume.
void biletiSakla(QTcpSocket* s, const QString& anahtar)
{
    auto* ssl = qobject_cast<QSslSocket*>(s);
    if (!ssl || anahtar.isEmpty())
        return;
    const QByteArray bilet = ssl->sslConfiguration().sessionTicket();
    if (!bilet.isEmpty())
        havuz().biletKoy(anahtar, bilet);
}

} // namespace

Baglanti::Sayaclar Baglanti::sayaclar()
{
    return {g_acilan.load(), g_devamEden.load(), g_istek.load()};
}

Baglanti::Baglanti() : m_cerceveSiniri(tel::kVarsayilanCerceveSiniri)
{
    m_params = {
        {QStringLiteral("CommunicationProtocol"), QStringLiteral("tcp/ip")},
        {QStringLiteral("Port"), QStringLiteral("9090")},
        {QStringLiteral("HostName"), QStringLiteral("localhost")},
        {QStringLiteral("Filters"), QStringLiteral("{}")},
    };
}

Baglanti::~Baglanti()
{
    Close();
}

void Baglanti::havuzuBosalt()
{
    havuz().bosalt();
}

int Baglanti::havuzdakiSayisi()
{
    return havuz().sayi();
}

void Baglanti::setHavuzSiniri(int sayi)
{
    g_havuzSiniri = sayi;
}

std::unique_ptr<Baglanti> Baglanti::Clone() const
{
    auto k = std::make_unique<Baglanti>();
    k->m_params = m_params;
    k->m_oturum = m_oturum;
    k->m_baglanmaSuresiMs = m_baglanmaSuresiMs;
    k->m_cagriSuresiMs = m_cagriSuresiMs;
    k->m_cerceveSiniri = m_cerceveSiniri;
    return k;
}

bool Baglanti::Connected() const
{
    return m_soket && m_soket->state() == QAbstractSocket::ConnectedState;
}

void Baglanti::Close()
{
    if (!m_soket)
        return;
    // Only a connection whose last answer was read whole, and that this thread owns, is kept.
    if (m_temiz && !m_havuzAnahtari.isEmpty() && Connected() && m_soket->bytesAvailable() == 0 &&
        m_soket->bytesToWrite() == 0 && m_soket->thread() == QThread::currentThread()) {
        biletiSakla(m_soket.get(), m_oturumAnahtari);
        m_soket->moveToThread(nullptr);
        havuz().koy(m_havuzAnahtari, std::move(m_soket));
        m_temiz = false;
        return;
    }
    Kes();
}

void Baglanti::Kes()
{
    m_temiz = false;
    if (!m_soket)
        return;
    if (m_soket->thread() == QThread::currentThread())
        m_soket->abort();
    m_soket.reset();
}

void Baglanti::kapatVeHata(const QString& sinif, const QString& mesaj)
{
    Kes();
    if (sinif == tel::kGuvenlikHatasi)
        m_guvenlikHatasi = mesaj;
    throw UzakHata(sinif, mesaj);
}

QString Baglanti::pinNormalle(const QString& pin)
{
    return PinNormalle(pin);
}

void Baglanti::Open()
{
    ac(true);
}

void Baglanti::ac(bool havuzdanAlabilir)
{
    Close();
    m_guvenlikHatasi.clear();
    m_havuzdan = false;
    m_kapaliBulundu = false;
    const QString host = m_params.value(QStringLiteral("HostName"));
    bool sayi = false;
    const uint port = m_params.value(QStringLiteral("Port")).toUInt(&sayi);
    if (host.isEmpty() || !sayi || port == 0 || port > 65535)
        throw UzakHata(
            tel::kBaglantiHatasi,
            QStringLiteral("Geçersiz sunucu adresi: %1:%2").arg(host, m_params.value(QStringLiteral("Port"))));
    const QString pinMetni = m_params.value(QStringLiteral("Pin")).trimmed();
    const QString pin = pinNormalle(pinMetni);
    if (!pinMetni.isEmpty() && pin.isEmpty())
        kapatVeHata(tel::kGuvenlikHatasi,
                    QStringLiteral("Ayarlardaki sunucu sertifikası parmak izi geçersiz (64 onaltılık rakam "
                                   "bekleniyordu). Bağlantı kurulmadı."));
    const bool tls = !pin.isEmpty() || m_params.value(QStringLiteral("Tls")) == QLatin1String("1");
    // Idle connections are shared only under the same transport security; a TLS session may be
    // resumed with any pin, since the certificate is checked again on every connection.
    m_oturumAnahtari = tls ? host + QLatin1Char(':') + QString::number(port) : QString();
    m_havuzAnahtari = QStringLiteral("%1:%2|%3|%4").arg(host).arg(port).arg(tls ? 1 : 0).arg(pin);
    if (m_params.value(QStringLiteral("Havuz")) == QLatin1String("0")) {
        m_havuzAnahtari.clear();
        m_oturumAnahtari.clear();
    }
    if (havuzdanAlabilir && !m_havuzAnahtari.isEmpty()) {
        if (auto s = havuz().al(m_havuzAnahtari)) {
            m_soket = std::move(s);
            m_havuzdan = true;
            m_temiz = true;
            return;
        }
    }
    const auto neden = [this] {
        return m_soket->error() == QAbstractSocket::SocketTimeoutError ? QStringLiteral("zaman aşımı")
                                                                       : m_soket->errorString();
    };
    if (!tls) {
        m_soket = std::make_unique<QTcpSocket>();
        m_soket->connectToHost(host, static_cast<quint16>(port));
    } else {
        auto ssl = std::make_unique<QSslSocket>();
        QSslConfiguration c = ssl->sslConfiguration();
        c.setProtocol(QSsl::TlsV1_2OrLater);
        // A pinned certificate is trusted by its fingerprint alone, checked below before any
        // byte of a request leaves; without a pin the usual checks apply.
        if (!pin.isEmpty()) {
            c.setPeerVerifyMode(QSslSocket::VerifyNone);
            c.setCaCertificates({}); // the system's authorities play no part: no need to load them
        }
        // The session is kept to be resumed by the next connection: one round trip and the
        // server's signature fewer.
        c.setSslOption(QSsl::SslOptionDisableSessionPersistence, false);
        const QByteArray bilet = m_oturumAnahtari.isEmpty() ? QByteArray() : havuz().bilet(m_oturumAnahtari);
        if (!bilet.isEmpty()) {
            c.setSessionTicket(bilet);
            ++g_devamEden;
        }
        ssl->setSslConfiguration(c);
        ssl->connectToHostEncrypted(host, static_cast<quint16>(port));
        m_soket = std::move(ssl);
    }
    ++g_acilan;
    const QDeadlineTimer bitis(m_baglanmaSuresiMs);
    if (!m_soket->waitForConnected(int(bitis.remainingTime())))
        kapatVeHata(tel::kBaglantiHatasi,
                    QStringLiteral("%1:%2 sunucusuna bağlanılamadı (%3)").arg(host).arg(port).arg(neden()));
    if (tls) {
        auto* ssl = static_cast<QSslSocket*>(m_soket.get());
        if (!ssl->waitForEncrypted(int(std::max<qint64>(1, bitis.remainingTime())))) {
            QString ssb;
            const auto hatalar = ssl->sslHandshakeErrors();
            if (!hatalar.isEmpty())
                ssb = hatalar.front().errorString();
            // A certificate the checks refused is a security matter, not a network one.
            const bool reddedildi = !hatalar.isEmpty() || ssl->error() == QAbstractSocket::SslHandshakeFailedError;
            kapatVeHata(reddedildi ? tel::kGuvenlikHatasi : tel::kBaglantiHatasi,
                        QStringLiteral("%1:%2 sunucusuyla güvenli bağlantı kurulamadı (%3)")
                            .arg(host)
                            .arg(port)
                            .arg(ssb.isEmpty() ? neden() : ssb));
        }
        if (!pin.isEmpty()) {
            const QString gelen =
                QString::fromLatin1(ssl->peerCertificate().digest(QCryptographicHash::Sha256).toHex());
            if (gelen != pin)
                kapatVeHata(tel::kGuvenlikHatasi,
                            QStringLiteral("Sunucunun güvenlik sertifikası beklenen sertifika değil. Bağlantı "
                                           "kesildi ve hiçbir bilgi gönderilmedi.\nAraya giren biri olabilir; "
                                           "lütfen firmanızla görüşün."));
        }
    }
    m_soket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_temiz = true;
}

void Baglanti::okuTam(char* hedef, qint64 uzunluk, qint64 bitisMs)
{
    const QDeadlineTimer bitis(bitisMs);
    qint64 okunan = 0;
    while (okunan < uzunluk) {
        if (m_soket->bytesAvailable() == 0) {
            if (m_soket->state() != QAbstractSocket::ConnectedState) {
                m_kapaliBulundu = !m_yanitBasladi;
                kapatVeHata(tel::kBaglantiHatasi, QStringLiteral("Sunucu bağlantıyı kapattı"));
            }
            const qint64 kalan = bitis.remainingTime();
            if (kalan == 0 || !m_soket->waitForReadyRead(static_cast<int>(kalan))) {
                if (m_soket->error() == QAbstractSocket::RemoteHostClosedError ||
                    m_soket->state() != QAbstractSocket::ConnectedState) {
                    m_kapaliBulundu = !m_yanitBasladi;
                    kapatVeHata(tel::kBaglantiHatasi, QStringLiteral("Sunucu bağlantıyı kapattı"));
                }
                kapatVeHata(tel::kBaglantiHatasi, QStringLiteral("Sunucu zamanında cevap vermedi"));
            }
            continue;
        }
        const qint64 n = m_soket->read(hedef + okunan, uzunluk - okunan);
        if (n < 0)
            kapatVeHata(tel::kBaglantiHatasi, m_soket->errorString());
        okunan += n;
        m_yanitBasladi = m_yanitBasladi || n > 0;
    }
}

QByteArray Baglanti::istekGonder(const QByteArray& govde, bool tekrarlanabilir)
{
    if (!Connected())
        throw UzakHata(tel::kBaglantiHatasi, QStringLiteral("Bağlantı açık değil"));
    if (govde.isEmpty() || static_cast<quint64>(govde.size()) > m_cerceveSiniri)
        throw UzakHata(tel::kProtokolHatasi, QStringLiteral("İstek çerçeve sınırını aşıyor"));
    const bool havuzdanGeldi = m_havuzdan;
    try {
        return alisveris(govde);
    } catch (const UzakHata&) {
        // The server closed the idle connection as the request went out: nothing was answered,
        // and a call that only reads may safely ask again, on a connection of its own.
        if (!tekrarlanabilir || !havuzdanGeldi || !m_kapaliBulundu)
            throw;
    }
    ac(false);
    return alisveris(govde);
}

QByteArray Baglanti::alisveris(const QByteArray& govde)
{
    m_temiz = false;
    m_kapaliBulundu = false;
    const QDeadlineTimer bitis(m_cagriSuresiMs);
    ++g_istek;
    m_soket->write(tel::uzunlukOnEki(static_cast<quint32>(govde.size())));
    m_soket->write(govde);
    while (m_soket->bytesToWrite() > 0) {
        const qint64 kalan = bitis.remainingTime();
        if (kalan == 0 || !m_soket->waitForBytesWritten(static_cast<int>(kalan))) {
            m_kapaliBulundu = m_soket->state() != QAbstractSocket::ConnectedState;
            kapatVeHata(tel::kBaglantiHatasi, QStringLiteral("İstek gönderilemedi: %1").arg(m_soket->errorString()));
        }
    }
    char onEk[4];
    m_yanitBasladi = false;
    okuTam(onEk, 4, bitis.remainingTime());
    const quint32 uzunluk = tel::uzunlukOku(onEk);
    try {
        tel::uzunlukDenetle(uzunluk, m_cerceveSiniri);
    } catch (const UzakHata& h) {
        kapatVeHata(h.sinif(), h.mesaj());
    }
    QByteArray cevap;
    cevap.resize(static_cast<qsizetype>(uzunluk));
    okuTam(cevap.data(), uzunluk, bitis.remainingTime());
    m_temiz = true;
    // The server's session arrives after the handshake, with the first answer.
    if (m_havuzdan == false)
        biletiSakla(m_soket.get(), m_oturumAnahtari);
    return cevap;
}

} // namespace zelvar
