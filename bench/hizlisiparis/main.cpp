// Quick-order benchmark against the reference server with 50,000 parts: 500 lines pasted into
// the "Hızlı Sipariş" window to the preview on the screen (reading the text, guessing the
// columns, the matching call in the background, the preview grid), over several runs; the
// server's own part (one HizliSiparisEslestir call on an open connection) beside it.
// Target: the median under 2 s.
//
//   bench_hizlisiparis [--parca N] [--satir N] [--tekrar N] [--veri DIR]
// --veri keeps the server's data folder between runs (the demo data of 50,000 parts takes a
// while to make).

#include "sunucusureci.h"

#include "basket/hizlisiparis.h"
#include "basket/hizlisiparisonizleme.h"
#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "remote/proxim.h"
#include "widgets/anabaglam.h"
#include "widgets/diyalog.h"
#include "widgets/izgara.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zelvar;

namespace
{

class BenchAna : public AnaBaglam
{
public:
    TSonucBilgisi& bilgi() override { return sbilgi; }
    Baglanti& baglanti() override { return bagc; }
    QWidget* anaPencere() override { return nullptr; }
    QWidget* sayfa(const QString&) override { return nullptr; }
    void sekmeBasligiYaz(const QString&, const QString&) override {}
    void sekmeyiAc(const QString&) override {}
    MesgulGostergesi* gosterge(const QString&) override { return nullptr; }
    void cariDegisti() override {}
    Hizmetler& hizmetler() override { return h; }

    TSonucBilgisi sbilgi;
    Baglanti bagc;
    Hizmetler h;
};

double ortanca(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int arguman(const QStringList& a, const char* ad, int varsayilan)
{
    const int i = a.indexOf(QLatin1String(ad));
    return i >= 0 && i + 1 < a.size() ? a[i + 1].toInt() : varsayilan;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const int parca = arguman(a, "--parca", 50000);
    const int satir = arguman(a, "--satir", 500);
    const int tekrar = arguman(a, "--tekrar", 7);
    const int vi = int(a.indexOf(QLatin1String("--veri")));
    const QString veri = vi >= 0 && vi + 1 < a.size() ? a[vi + 1] : QString();

    SunucuSureci sunucu(parca, veri);
    if (sunucu.port() == 0) {
        std::fprintf(stderr, "sunucu başlamadı\n");
        return 1;
    }
    std::printf("sunucu hazır: %d parça, %.1f s\n", parca, double(sunucu.hazirlikMs()) / 1000.0);

    BenchAna ana;
    ana.bagc.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
    ana.bagc.Params()[QStringLiteral("Port")] = QString::number(sunucu.port());

    // The list: parts spread over the catalogue, by barcode, OEM number (lower case, run
    // together) and maker's code in turn; every 50th code unknown.
    QString pano = QStringLiteral("Parça No\tAçıklama\tAdet\n");
    {
        ana.bagc.Open();
        TServerMethods1Client p(ana.bagc);
        // Signed in as the demo dealer; the session goes with the main connection's calls.
        QString anahtar;
        if (const TSonucBilgisi* b =
                p.OturumAc(QStringLiteral("DEMO-BAYI-0"), QStringLiteral("ORHAN"), QStringLiteral("ZV1000"), anahtar))
            ana.sbilgi.Kopyala(*b);
        ana.bagc.setOturum(anahtar);
        QList<SonucTablosu> kaynak;
        for (int i = 0; i < satir / 10 + 1; ++i)
            kaynak << p.StokAraGetir(
                QStringLiteral("ZV%1").arg(i * (parca / (satir / 10 + 1)) / 10, 5, 10, QLatin1Char('0')),
                kopyasi(ana.sbilgi));
        int n = 0;
        for (const SonucTablosu& t : std::as_const(kaynak)) {
            for (int r = 0; r < t.satirSayisi() && n < satir; ++r, ++n) {
                QString kod;
                if (n % 50 == 49)
                    kod = QStringLiteral("YOK-%1").arg(n);
                else if (n % 3 == 0)
                    kod = t.metin(r, u"BARKOD");
                else if (n % 3 == 1)
                    kod = t.metin(r, u"OEM1").toLower().remove(QLatin1Char(' '));
                else
                    kod = t.metin(r, u"URETICIKODU");
                pano += QStringLiteral("%1\t%2\t%3\n").arg(kod, t.metin(r, u"ADI")).arg(1 + n % 7);
            }
        }
        if (n < satir) {
            std::fprintf(stderr, "yalnız %d satır bulundu\n", n);
            return 1;
        }
        ana.bagc.Close();
    }

    // No window of the run may stop it.
    setDiyalogCevaplayici([](QDialog&) { return int(QMessageBox::Ok); });

    std::vector<double> toplam, sunucuPayi;
    int bulunan = 0;
    for (int i = 0; i < tekrar; ++i) {
        {
            Baglanti b;
            b.Params() = ana.bagc.Params();
            b.setOturum(ana.bagc.oturum());
            b.Open();
            TServerMethods1Client p(b);
            const QString istek = [&] {
                QString s;
                const QStringList satirlar = pano.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                for (int k = 1; k < satirlar.size(); ++k) {
                    const QStringList h = satirlar[k].split(QLatin1Char('\t'));
                    s += QStringLiteral("%1\t%2\t%3\n").arg(k + 1).arg(h[0], h[2]);
                }
                return s;
            }();
            QElapsedTimer z;
            z.start();
            const SonucTablosu t = p.HizliSiparisEslestir(kopyasi(ana.sbilgi), ana.sbilgi.CARINO(), istek);
            sunucuPayi.push_back(double(z.nsecsElapsed()) / 1e6);
            if (t.satirSayisi() < satir)
                return 1;
        }
        THizliSiparis pencere(ana, nullptr);
        pencere.show();
        QApplication::processEvents();
        QEventLoop dongu;
        QObject::connect(&pencere, &THizliSiparis::eslesmeBitti, &dongu, &QEventLoop::quit);
        QTimer::singleShot(60000, &dongu, [&dongu] { dongu.exit(1); });
        QElapsedTimer z;
        z.start();
        pencere.metniAl(pano);
        pencere.eslestirClick();
        if (dongu.exec() != 0)
            return 1;
        pencere.onizlemeIzgarasi->repaint();
        toplam.push_back(double(z.nsecsElapsed()) / 1e6);
        bulunan = pencere.onizleme()->sayi(HizliSiparisOnizleme::Durum::Bulundu);
    }
    std::printf("%d satır, %d bulundu; yapıştırmadan önizlemeye ortanca %.0f ms (en iyi %.0f, en kötü %.0f); "
                "sunucunun payı ortanca %.0f ms\n",
                satir, bulunan, ortanca(toplam), *std::min_element(toplam.begin(), toplam.end()),
                *std::max_element(toplam.begin(), toplam.end()), ortanca(sunucuPayi));
    std::printf("hedef: 2000 ms altında — %s\n", ortanca(toplam) < 2000 ? "tuttu" : "TUTMADI");
    return 0;
}
