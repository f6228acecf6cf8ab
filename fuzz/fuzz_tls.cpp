// Feeds arbitrary bytes to the remote-call server the way a peer on the network would: the
// first byte picks whether they go in place of a TLS handshake or inside an established TLS
// session (where they reach the frame reader and the dispatcher). The server runs in process
// with its made certificate and the limits it has in production.

#include "guvenlik/tlskimligi.h"
#include "rpc/rpcsunucusu.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSslSocket>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace zelvar;

namespace
{

constexpr MetotTanimi kYankiTanimi{"Yanki", {}, DegerTuru::String};

struct Ortam {
    std::unique_ptr<QCoreApplication> uygulama;
    std::unique_ptr<rpc::RpcSunucusu> sunucu;

    Ortam()
    {
        static int argc = 1;
        static char ad[] = "fuzz_tls";
        static char* argv[] = {ad, nullptr};
        uygulama = std::make_unique<QCoreApplication>(argc, argv);
        QTemporaryDir klasor;
        guvenlik::TlsKimligi kimlik;
        QString hata;
        if (!guvenlik::tlsKimligiHazirla(klasor.path(), {}, {}, kimlik, hata))
            qFatal("kimlik: %s", qPrintable(hata));
        auto d = std::make_shared<rpc::Dagitici>();
        d->kaydet("KayanYaziGetir", [](rpc::IstekBaglami& b) { b.metinDon(u"kayan yazı"); });
        d->kaydet(kYankiTanimi, [](rpc::IstekBaglami& b) { b.metinDon(u"yankı"); });
        rpc::SunucuAyarlari a;
        a.port = 0;
        a.isciSayisi = 2;
        a.ilkCerceveSuresiMs = 200;
        a.okumaSuresiMs = 200;
        a.tls = kimlik.sunucuYapilandirmasi();
        sunucu = std::make_unique<rpc::RpcSunucusu>(a, d);
        if (!sunucu->baslat(&hata))
            qFatal("sunucu: %s", qPrintable(hata));
    }
};

Ortam& ortam()
{
    static Ortam o;
    return o;
}

// Reads whatever comes back until the server closes or a short time passes.
void bosalt(QSslSocket& s)
{
    const QDeadlineTimer bitis(100);
    while (!bitis.hasExpired() && s.state() == QAbstractSocket::ConnectedState) {
        if (s.waitForReadyRead(int(std::max<qint64>(1, bitis.remainingTime()))))
            s.readAll();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy)
{
    Ortam& o = ortam();
    if (boy < 1)
        return 0;
    const QByteArray govde(reinterpret_cast<const char*>(veri) + 1, qsizetype(boy - 1));
    QSslSocket s;
    if (veri[0] & 1) {
        // Bytes in place of the handshake.
        s.connectToHost(QStringLiteral("127.0.0.1"), o.sunucu->port());
        if (!s.waitForConnected(2000))
            return 0;
        s.write(govde);
        s.waitForBytesWritten(500);
    } else {
        s.setPeerVerifyMode(QSslSocket::VerifyNone);
        s.connectToHostEncrypted(QStringLiteral("127.0.0.1"), o.sunucu->port());
        if (!s.waitForEncrypted(2000))
            return 0;
        s.write(govde);
        s.waitForBytesWritten(500);
    }
    bosalt(s);
    s.abort();
    return 0;
}
