// Load: many clients search at the same time, each answer 100 rows decoded into the client's
// table. Prints calls per second and the latency percentiles.
//
//   bench_yuk [--items N] [--clients C] [--seconds S] [--data DIR] [--reconnect | --pool] [--tls]
//
// Without either option every client keeps one connection open for the whole run.
// --reconnect opens a new connection for every call and drops it after, keeping nothing.
// --pool is the desktop client's own pattern: every call takes a connection object of its own,
// opens it (from the process's pool of idle connections) and closes it (back into the pool).
// Target over TLS with 50 clients: --pool at most 1.3 times the server's processor time per
// call of kept connections, at least 3,000 calls/s, p99 under 50 ms.
// --tls runs the server with its certificate and every client pinned to it; without it the
// server runs on plain TCP.

#include "sunucusureci.h"

#include "baglanti.h"
#include "proxim.h"
#include "tel.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using namespace zelvar;

namespace
{

QString g_pin;
// The demo dealer's session, which every client of the run shares.
QString g_oturum;

bool g_havuzsuz = false;

std::unique_ptr<Baglanti> ac(quint16 port)
{
    auto b = std::make_unique<Baglanti>();
    if (g_havuzsuz)
        b->Params()[QStringLiteral("Havuz")] = QStringLiteral("0");
    b->Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
    b->Params()[QStringLiteral("Port")] = QString::number(port);
    b->Params()[QStringLiteral("Pin")] = g_pin;
    b->setOturum(g_oturum);
    b->Open();
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    int parca = 20000;
    int istemci = 50;
    int saniye = 10;
    bool yenidenBaglan = false;
    bool havuz = false;
    bool tls = false;
    QString klasor;
    const QStringList a = uygulama.arguments();
    for (int i = 1; i < a.size(); ++i) {
        const bool deger = i + 1 < a.size();
        if (a[i] == QLatin1String("--items") && deger)
            parca = a[++i].toInt();
        else if (a[i] == QLatin1String("--clients") && deger)
            istemci = std::max(1, a[++i].toInt());
        else if (a[i] == QLatin1String("--seconds") && deger)
            saniye = std::max(1, a[++i].toInt());
        else if (a[i] == QLatin1String("--data") && deger)
            klasor = a[++i];
        else if (a[i] == QLatin1String("--reconnect"))
            yenidenBaglan = g_havuzsuz = true;
        else if (a[i] == QLatin1String("--pool"))
            havuz = true;
        else if (a[i] == QLatin1String("--tls"))
            tls = true;
    }
    const int onEkSayisi = std::max(1, parca / 100);
    // The clients of the run stand for as many client processes, each with a pool of its own.
    Baglanti::setHavuzSiniri(istemci);

    SunucuSureci sunucu(parca, klasor, tls);
    g_pin = sunucu.pin();
    if (sunucu.port() == 0 || (tls && g_pin.isEmpty())) {
        std::fprintf(stderr, "sunucu başlamadı\n");
        return 1;
    }
    TSonucBilgisi bilgi;
    {
        auto b = ac(sunucu.port());
        TServerMethods1Client p(*b);
        bilgi.Kopyala(
            *p.OturumAc(QStringLiteral("DEMO-BAYI-0"), QStringLiteral("ORHAN"), QStringLiteral("ZV1000"), g_oturum));
    }

    std::atomic<bool> olcuyor{false};
    std::atomic<bool> bitti{false};
    std::atomic<long> hatalar{0};
    std::mutex kilit;
    std::vector<double> gecikmeler;
    std::barrier baslangic(istemci + 1);
    std::vector<std::thread> isler;
    for (int i = 0; i < istemci; ++i) {
        isler.emplace_back([&, i] {
            std::vector<double> benim;
            benim.reserve(100000);
            std::unique_ptr<Baglanti> b;
            unsigned k = unsigned(i) * 7919u;
            baslangic.arrive_and_wait();
            while (!bitti.load()) {
                const QString aranan =
                    QStringLiteral("ZV%1").arg(int(k++ % unsigned(onEkSayisi)), 4, 10, QLatin1Char('0'));
                QElapsedTimer s;
                s.start();
                try {
                    if (!b || yenidenBaglan || havuz)
                        b = ac(sunucu.port());
                    TServerMethods1Client p(*b);
                    const SonucTablosu t = p.StokAraGetir(aranan, kopyasi(bilgi));
                    if (t.satirSayisi() != 100)
                        ++hatalar;
                    if (yenidenBaglan || havuz)
                        b->Close();
                } catch (const UzakHata&) {
                    ++hatalar;
                    b.reset();
                }
                if (olcuyor.load())
                    benim.push_back(double(s.nsecsElapsed()) / 1e6);
            }
            std::lock_guard k2(kilit);
            gecikmeler.insert(gecikmeler.end(), benim.begin(), benim.end());
        });
    }
    baslangic.arrive_and_wait();
    std::this_thread::sleep_for(std::chrono::seconds(1)); // warm-up, not counted
    const double sunucuIslemci0 = islemciSaniyesi(sunucu.pid());
    const double istemciIslemci0 = islemciSaniyesi(QCoreApplication::applicationPid());
    QElapsedTimer sure;
    sure.start();
    olcuyor = true;
    std::this_thread::sleep_for(std::chrono::seconds(saniye));
    olcuyor = false;
    const double gecen = double(sure.nsecsElapsed()) / 1e9;
    const long bellek = yerlesikBellekKb(sunucu.pid());
    const double sunucuIslemci = islemciSaniyesi(sunucu.pid()) - sunucuIslemci0;
    const double istemciIslemci = islemciSaniyesi(QCoreApplication::applicationPid()) - istemciIslemci0;
    bitti = true;
    for (auto& t : isler)
        t.join();

    std::sort(gecikmeler.begin(), gecikmeler.end());
    auto yuzdelik = [&](double y) {
        return gecikmeler.empty() ? 0.0
                                  : gecikmeler[std::min(gecikmeler.size() - 1, size_t(y * double(gecikmeler.size())))];
    };
    std::printf("%s, %d istemci, %d parça, %s, %d s: %zu çağrı, %.0f çağrı/s, p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, "
                "en çok %.2f ms, hata %ld, sunucu belleği %ld KiB\n",
                tls ? "TLS" : "düz TCP", istemci, parca,
                yenidenBaglan ? "her çağrıda yeni bağlantı"
                : havuz       ? "istemcinin deseni (havuz)"
                              : "kalıcı bağlantı",
                saniye, gecikmeler.size(), double(gecikmeler.size()) / gecen, yuzdelik(0.5), yuzdelik(0.9),
                yuzdelik(0.99), gecikmeler.empty() ? 0.0 : gecikmeler.back(), hatalar.load(), bellek);
    if (!gecikmeler.empty())
        std::printf("işlemci: sunucu %.0f µs/çağrı (%.2f çekirdek), istemciler %.0f µs/çağrı (%.2f çekirdek)\n",
                    sunucuIslemci * 1e6 / double(gecikmeler.size()), sunucuIslemci / gecen,
                    istemciIslemci * 1e6 / double(gecikmeler.size()), istemciIslemci / gecen);
    return 0;
}
