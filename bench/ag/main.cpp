// The client on a far network: the real main window signs in, runs its start list, searches,
// opens the basket and sends an order, against the reference server over TLS (certificate
// pinned), through a relay on loopback that delays every byte by half a round trip each way.
// For each round trip (0, 20, 80, 200 ms by default) it prints, per step, the time from the
// user's action to the last answer the client received, the TCP connections and requests the
// step used (and of the connections how many offered a TLS session to resume), and the
// server's processor time per request.
//
//   bench_ag [--rtt 0,20,80,200] [--items N]
//
// Targets: sign-in to the last start-up answer within the loopback time plus 4 round trips; a
// search within the loopback time plus 1.2 round trips.

#include "basket/onaysip.h"
#include "basket/secenekgrubu.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/sepeteekle.h"
#include "diyalogsenaryosu.h"
#include "geciktirici.h"
#include "messages/acilisreklam.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "remote/baglanti.h"
#include "sahteplatform.h"
#include "shell/anaform.h"
#include "shell/girisformu.h"
#include "testsunucusu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

using namespace zelvar;

namespace
{

// Processor time of a process so far, in seconds, to the nanosecond: the sum over its threads.
double islemciSaniyesi(qint64 pid)
{
    double toplam = 0;
    const QDir gorevler(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& t : gorevler.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        FILE* f = std::fopen(qPrintable(gorevler.filePath(t + QStringLiteral("/schedstat"))), "r");
        if (!f)
            continue;
        unsigned long long ns = 0;
        if (std::fscanf(f, "%llu", &ns) == 1)
            toplam += double(ns) / 1e9;
        std::fclose(f);
    }
    return toplam;
}

void yaz(QWidget* kutu, const QString& metin)
{
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, kutu, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool bekle(const std::function<bool()>& kosul, int ms = 60000)
{
    QElapsedTimer s;
    s.start();
    while (!kosul()) {
        if (s.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// One step: from `baslangic` to the last bytes the relay handed the client, with what it used.
struct Olcum {
    double ms = 0;
    int baglanti = 0;
    qint64 devam = 0;
    qint64 istek = 0;
    double sunucuUs = 0;
};

class Adim
{
public:
    Adim(const Geciktirici& g, qint64 pid) : m_g(g), m_pid(pid) { basla(); }
    void basla()
    {
        m_t0 = Geciktirici::Saat::now();
        m_b0 = m_g.baglantiSayisi();
        m_s0 = Baglanti::sayaclar();
        m_c0 = islemciSaniyesi(m_pid);
    }
    Olcum bitir() const
    {
        // Whatever the client still had in flight has landed once every background part ended.
        butunIslerBitsin(60000);
        QTest::qWait(20);
        Olcum o;
        o.ms = std::max(0.0, std::chrono::duration<double, std::milli>(m_g.sonTeslim() - m_t0).count());
        o.baglanti = m_g.baglantiSayisi() - m_b0;
        const Baglanti::Sayaclar s = Baglanti::sayaclar();
        o.devam = s.devamEden - m_s0.devamEden;
        o.istek = s.istek - m_s0.istek;
        o.sunucuUs = o.istek ? (islemciSaniyesi(m_pid) - m_c0) * 1e6 / double(o.istek) : 0;
        return o;
    }

private:
    const Geciktirici& m_g;
    qint64 m_pid;
    Geciktirici::Saat::time_point m_t0;
    int m_b0 = 0;
    Baglanti::Sayaclar m_s0;
    double m_c0 = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    QApplication uygulama(argc, argv);
    if (qEnvironmentVariableIsEmpty("ZELVAR_BIN"))
        qputenv("ZELVAR_BIN",
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin")).toLocal8Bit());
    QList<int> rttler{0, 20, 80, 200};
    int parca = 2000;
    const QStringList a = uygulama.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == QLatin1String("--rtt")) {
            rttler.clear();
            for (const QString& s : a[++i].split(QLatin1Char(',')))
                rttler << s.toInt();
        } else if (a[i] == QLatin1String("--items")) {
            parca = a[++i].toInt();
        }
    }

    test::AtolyePlatformu platform;
    TestSunucusu sunucu(parca, {}, {}, true);
    if (!sunucu.hazir()) {
        std::fprintf(stderr, "sunucu başlamadı: %s\n", qPrintable(sunucu.hata()));
        return 1;
    }
    if (!sunucu.kaydet(QStringLiteral("WD-123456"), QStringLiteral("AHMET"), QStringLiteral("GİZLİ"), 0, 2)) {
        std::fprintf(stderr, "iş istasyonu kaydedilemedi: %s\n", qPrintable(sunucu.hata()));
        return 1;
    }
    setCikisYakalayici([](int kod) { std::fprintf(stderr, "program çıkmak istedi (%d)\n", kod); });
    setBaglantiBeklemesi([](int) {});

    std::printf("Gidiş-dönüş | adım            |      süre | bağlantı (bilet) | istek | sunucu işlemci/istek\n");
    for (const int rtt : rttler) {
        Geciktirici g(sunucu.rpcPort(), rtt);
        Yapilandirma y;
        y.sunucuHost = QStringLiteral("127.0.0.1");
        y.sunucuPort = g.port();
        y.sunucuPin = sunucu.pin();
        y.webTaban = QStringLiteral("https://127.0.0.1:%1/").arg(sunucu.webPort());
        y.guncellemeHost = QStringLiteral("127.0.0.1:%1").arg(sunucu.webPort());
        y.guncellemeAnahtari = sunucu.guncellemeAnahtari();
        Yapilandirma::setGecerli(y);

        DiyalogSenaryosu pencereler;
        Adim adim(g, sunucu.pid());
        QList<QPair<QString, Olcum>> satirlar;
        {
            TForm1 f;
            pencereler
                .pencere<Tgirisform>([](Tgirisform& gf) {
                    gf.adi->clear();
                    gf.sifre->clear();
                    yaz(gf.adi, QStringLiteral("ahmet"));
                    yaz(gf.sifre, QStringLiteral("gizli"));
                })
                .gosterilerek()
                .ekranda()
                .yap([&adim](Tgirisform& gf) {
                    adim.basla();
                    QTest::mouseClick(gf.Button1, Qt::LeftButton);
                });
            if (!f.FormCreate()) {
                std::fprintf(stderr, "giriş olmadı\n");
                return 1;
            }
            pencereler.pencere<Tacilisreklam>();
            f.resize(1350, 652);
            f.show();
            satirlar << qMakePair(QStringLiteral("giriş→başlangıç"), adim.bitir());

            QLineEdit* kutu = f.aramaKutusu();
            Izgara* stok = f.izgara(QStringLiteral("sstoklistesi"));
            kutu->setFocus();
            kutu->clear();
            yaz(kutu, QStringLiteral("fren"));
            adim.basla();
            QTest::keyClick(kutu, Qt::Key_Return);
            bekle([&] { return stok->gorunenSatirSayisi() > 0; });
            satirlar << qMakePair(QStringLiteral("arama"), adim.bitir());
            const SonucTablosu bulunan = stok->tablo();

            auto* sepet = qobject_cast<SepetSayfasi*>(f.sayfa(QStringLiteral("ssepet")));
            adim.basla();
            f.sayfalar()->setCurrentWidget(sepet);
            satirlar << qMakePair(QStringLiteral("sepeti açma"), adim.bitir());

            const int onceki = sepet->sepet().satirSayisi();
            SepeteEkleGonder(f, bulunan, 0, 2, bulunan.ondalik(0, u"FIYAT"), bulunan.ondalik(0, u"IND1"),
                             bulunan.ondalik(0, u"IND2"), bulunan.ondalik(0, u"IND3"), bulunan.ondalik(0, u"IND4"));
            butunIslerBitsin(60000);
            bekle([&] { return sepet->sepet().satirSayisi() == onceki + 1; });
            QTest::mouseClick(sepet->boxkargo->dugme(0), Qt::LeftButton);
            sepet->kargocombo->setCurrentIndex(1);
            emit sepet->kargocombo->activated(1);
            pencereler.pencere<TONAYSIP>().dugme(QStringLiteral("Evet"));
            pencereler.mesaj(QStringLiteral("Siparişiniz Gönderildi !"));
            adim.basla();
            QTest::mouseClick(sepet->Button1, Qt::LeftButton);
            satirlar << qMakePair(QStringLiteral("sipariş gönderme"), adim.bitir());
            if (!pencereler.bitti())
                std::fprintf(stderr, "beklenen pencereler gelmedi\n");
        }
        butunIslerBitsin(60000);
        for (const auto& [ad, o] : satirlar)
            std::printf("%8d ms | %-15s | %6.0f ms | %8d (%3lld)  | %5lld | %6.0f µs\n", rtt, qPrintable(ad), o.ms,
                        o.baglanti, static_cast<long long>(o.devam), static_cast<long long>(o.istek), o.sunucuUs);
        std::fflush(stdout);
    }
    setCikisYakalayici({});
    setBaglantiBeklemesi({});
    return 0;
}
