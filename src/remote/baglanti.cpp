#include "baglanti.h"

#include "sertifikapini.h"
#include "tel.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

namespace zelvar
{

Baglanti::Baglanti() : m_cerceveSiniri(tel::kVarsayilanCerceveSiniri)
{
    m_params = {
        {QStringLiteral("CommunicationProtocol"), QStringLiteral("tcp/ip")},
        {QStringLiteral("Port"), QStringLiteral("9090")},
        {QStringLiteral("HostName"), QStringLiteral("localhost")},
        {QStringLiteral("Filters"), QStringLiteral("{}")},
    };
}

Baglanti::~Baglanti() = default;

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
    m_soket->abort();
    m_soket.reset();
}

void Baglanti::kapatVeHata(const QString& sinif, const QString& mesaj)
{
    Close();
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
    Close();
    m_guvenlikHatasi.clear();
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
        ssl->setSslConfiguration(c);
        ssl->connectToHostEncrypted(host, static_cast<quint16>(port));
        m_soket = std::move(ssl);
    }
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
}

void Baglanti::okuTam(char* hedef, qint64 uzunluk, qint64 bitisMs)
{
    const QDeadlineTimer bitis(bitisMs);
    qint64 okunan = 0;
    while (okunan < uzunluk) {
        if (m_soket->bytesAvailable() == 0) {
            if (m_soket->state() != QAbstractSocket::ConnectedState)
                kapatVeHata(tel::kBaglantiHatasi, QStringLiteral("Sunucu bağlantıyı kapattı"));
            const qint64 kalan = bitis.remainingTime();
            if (kalan == 0 || !m_soket->waitForReadyRead(static_cast<int>(kalan))) {
                if (m_soket->error() == QAbstractSocket::RemoteHostClosedError ||
                    m_soket->state() != QAbstractSocket::ConnectedState)
                    kapatVeHata(tel::kBaglantiHatasi, QStringLiteral("Sunucu bağlantıyı kapattı"));
                kapatVeHata(tel::kBaglantiHatasi, QStringLiteral("Sunucu zamanında cevap vermedi"));
            }
            continue;
        }
        const qint64 n = m_soket->read(hedef + okunan, uzunluk - okunan);
        if (n < 0)
            kapatVeHata(tel::kBaglantiHatasi, m_soket->errorString());
        okunan += n;
    }
}

QByteArray Baglanti::istekGonder(const QByteArray& govde)
{
    if (!Connected())
        throw UzakHata(tel::kBaglantiHatasi, QStringLiteral("Bağlantı açık değil"));
    if (govde.isEmpty() || static_cast<quint64>(govde.size()) > m_cerceveSiniri)
        throw UzakHata(tel::kProtokolHatasi, QStringLiteral("İstek çerçeve sınırını aşıyor"));
    const QDeadlineTimer bitis(m_cagriSuresiMs);
    m_soket->write(tel::uzunlukOnEki(static_cast<quint32>(govde.size())));
    m_soket->write(govde);
    while (m_soket->bytesToWrite() > 0) {
        const qint64 kalan = bitis.remainingTime();
        if (kalan == 0 || !m_soket->waitForBytesWritten(static_cast<int>(kalan)))
            kapatVeHata(tel::kBaglantiHatasi, QStringLiteral("İstek gönderilemedi: %1").arg(m_soket->errorString()));
    }
    char onEk[4];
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
    return cevap;
}

} // namespace zelvar
