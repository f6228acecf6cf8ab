// Stock search benchmark against the reference server.
//
// For 10,000 and 50,000 result rows it measures, over several runs (medians):
//   - the server's own time: one StokAraGetir request on an open connection until the whole
//     answer has arrived (the same bytes the client receives);
//   - a bare simdjson parse and walk of every cell of those bytes;
//   - Enter to the grid showing the rows, through the real stock list page (background
//     search, decode on the worker, model reset, first paint);
//   - the longest stall of the interface thread meanwhile (gaps between 1 ms timer ticks);
//   - the memory the loaded table holds against the answer's JSON size.
// Targets: 50,000 rows within 1.5 x (server + simdjson walk); 10,000 rows under 100 ms; no
// stall above 16 ms; the table at most twice its JSON size.
//
//   bench_arama [--tekrar N] [--sunucu PATH] [--sirali]
// --sirali: the grid is sorted by "Açıklama" first, as a user may leave it; the sort then runs
// on every load.
// The server program is looked up beside this program or in ZELVAR_BIN unless given.

#include "catalogue/kayit.h"
#include "catalogue/stoklistesi.h"
#include "remote/baglanti.h"
#include "remote/jsonyazici.h"
#include "remote/kayitlar.h"
#include "remote/proxim.h"
#include "remote/tel.h"
#include "widgets/anabaglam.h"
#include "widgets/beklesin.h"
#include "widgets/diyalog.h"
#include "widgets/izgara.h"
#include "widgets/kayitliparcalar.h"
#include "widgets/mesgul.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zelvar;

namespace
{

// The main window as far as the stock list needs it, built from the catalogue's registration.
class BenchAna : public QWidget, public AnaBaglam
{
public:
    // Builds a search-bar row above a tab widget and fills both from the catalogue's page
    // registration, handing this object to KayitliParcalar as the context the pages use. It then
    // keeps the stock list page and its search edit, which main drives every search run through.
    BenchAna()
    {
        auto* d = new QVBoxLayout(this);
        auto* cubuk = new QWidget(this);
        auto* satir = new QHBoxLayout(cubuk);
        sekmeler = new QTabWidget(this);
        SayfaKaydi kayit;
        katalogKaydet(kayit);
        parcalar = new KayitliParcalar(std::move(kayit), *this, sekmeler);
        parcalar->yuvayaKoy(Yuva::AramaCubugu, cubuk, satir);
        parcalar->gostergeleriKoy(cubuk, satir);
        d->addWidget(cubuk);
        d->addWidget(sekmeler, 1);
        liste = dynamic_cast<StokListesi*>(parcalar->sayfa(QStringLiteral("sstoklistesi")));
        araedit = liste->araedit();
    }
    // Deletes the tabs, and the pages inside them, while hizmetlerim, sbilgi and bagc still exist.
    // Left to the QWidget base destructor, these children would only be deleted after the derived
    // members, which the pages reach through this context, were already destroyed.
    ~BenchAna() override { delete sekmeler; }
    TSonucBilgisi& bilgi() override { return sbilgi; }
    Baglanti& baglanti() override { return bagc; }
    QWidget* anaPencere() override { return this; }
    QWidget* sayfa(const QString& ad) override { return parcalar->sayfa(ad); }
    MesgulGostergesi* gosterge(const QString& ad) override { return parcalar->gosterge(ad); }
    void sekmeBasligiYaz(const QString& ad, const QString& b) override { parcalar->sekmeBasligiYaz(ad, b); }
    void sekmeyiAc(const QString& ad) override { parcalar->sekmeyiAc(ad); }
    // Does nothing, since nothing in this program changes the current account.
    void cariDegisti() override {}
    Hizmetler& hizmetler() override { return hizmetlerim; }

    Hizmetler hizmetlerim;
    TSonucBilgisi sbilgi;
    Baglanti bagc;
    QTabWidget* sekmeler;
    KayitliParcalar* parcalar;
    StokListesi* liste;
    QLineEdit* araedit;
};

// Takes the vector by value so that sorting leaves the caller's samples alone. An empty vector
// gives 0. An odd count returns the middle value: {3,1,2} gives 2. An even count averages the two
// middle values: {4,1,3,2} gives (2+3)/2 = 2.5.
double ortanca(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Converts nanoseconds to milliseconds, for example 1,500,000 ns to 1.5 ms.
double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// Runs the server as a child process with its data in a temporary directory. klasor is declared
// before surec, so it is destroyed after the process object, and only once the destructor has
// stopped the process.
struct Sunucu {
    QTemporaryDir klasor;
    QProcess surec;
    quint16 port = 0;

    bool baslat(const QString& program, int parca)
    {
        surec.setProgram(program);
        surec.setArguments({QStringLiteral("--data"), klasor.path(), QStringLiteral("--port"), QStringLiteral("0"),
                            QStringLiteral("--web-port"), QStringLiteral("0"), QStringLiteral("--demo"),
                            QStringLiteral("--demo-items"), QString::number(parca), QStringLiteral("--plain")});
        // Sends standard error to a log in the temporary directory, so only standard output is
        // read for the lines above.
        surec.setStandardErrorFile(QDir(klasor.path()).filePath(QStringLiteral("sunucu.log")));
        surec.start();
        if (!surec.waitForStarted(10000))
            return false;
        // The ten-minute limit covers the server generating its demo data before it reports ready.
        const QDeadlineTimer bitis(600000);
        while (!bitis.hasExpired()) {
            // A one-second read timeout is not a failure in itself. The loop gives up early only
            // if the process has exited.
            if (!surec.canReadLine() && !surec.waitForReadyRead(1000)) {
                if (surec.state() == QProcess::NotRunning)
                    return false;
                continue;
            }
            while (surec.canReadLine()) {
                const QByteArray satir = surec.readLine().trimmed();
                if (satir.startsWith("zelvarb2b-server: rpc "))
                    port = quint16(satir.mid(satir.lastIndexOf(':') + 1).toUInt());
                if (satir == "zelvarb2b-server: ready")
                    return port != 0;
            }
        }
        return false;
    }
    // Asks the server to stop, waits up to 10 s, kills it if it is still running, and then waits
    // up to 5 s more for it to end.
    ~Sunucu()
    {
        if (surec.state() != QProcess::NotRunning) {
            surec.terminate();
            if (!surec.waitForFinished(10000))
                surec.kill();
            surec.waitForFinished(5000);
        }
    }
};

// Writes one StokAraGetir request to JSON: the header with the connection's next request number
// and session, then the search text and the session info. Step 1 sends these bytes directly, so
// only the exchange is timed.
QByteArray aramaIstegi(Baglanti& b, const TSonucBilgisi& bilgi, const QString& kod)
{
    JsonYazici y;
    tel::istekBasla(y, b.sonrakiIstekNo(), u"StokAraGetir", b.oturum());
    y.metin(kod);
    y.kayit(bilgi);
    tel::istekBitir(y);
    return y.al();
}

// Parses the answer and touches every cell; returns the number of rows seen.
size_t simdjsonYuru(simdjson::dom::parser& p, const simdjson::padded_string& veri, double& toplam, size_t& metin)
{
    simdjson::dom::element kok = p.parse(veri);
    size_t satir = 0;
    for (simdjson::dom::element s : kok["result"]["rows"].get_array()) {
        ++satir;
        for (simdjson::dom::element h : s.get_array()) {
            switch (h.type()) {
            case simdjson::dom::element_type::INT64:
                toplam += double(int64_t(h));
                break;
            case simdjson::dom::element_type::UINT64:
                toplam += double(uint64_t(h));
                break;
            case simdjson::dom::element_type::DOUBLE:
                toplam += double(h);
                break;
            case simdjson::dom::element_type::STRING:
                metin += std::string_view(h).size();
                break;
            default:
                break;
            }
        }
    }
    return satir;
}

// Times are medians over the counted runs. duraklamaMs and the three interface-thread steps keep
// the worst run instead.
struct Olcum {
    int satir = 0;
    double jsonMb = 0, sunucuMs = 0, yuruMs = 0, girisMs = 0, duraklamaMs = 0, bellekMb = 0, istemciMs = 0;
    // Interface-thread steps (worst run): starting the search, taking the table over, first paint.
    double baslatMs = 0, devirMs = 0, boyamaMs = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int tekrar = 5;
    bool sirali = false;
    QString program;
    const QStringList arg = app.arguments();
    for (int i = 1; i < arg.size(); ++i) {
        // A repeat count below 1 is raised to 1, so every sample vector gets at least one entry.
        if (arg[i] == QLatin1String("--tekrar") && i + 1 < arg.size())
            tekrar = std::max(1, arg[++i].toInt());
        else if (arg[i] == QLatin1String("--sunucu") && i + 1 < arg.size())
            program = arg[++i];
        else if (arg[i] == QLatin1String("--sirali"))
            sirali = true;
    }
    // The loop does not stop at the first hit, so a server found under ZELVAR_BIN wins over one
    // beside this program.
    if (program.isEmpty()) {
        const QStringList yerler{QCoreApplication::applicationDirPath(), qEnvironmentVariable("ZELVAR_BIN")};
        for (const QString& y : yerler)
            if (!y.isEmpty() && QFileInfo::exists(QDir(y).filePath(QStringLiteral("zelvarb2b-server"))))
                program = QDir(y).filePath(QStringLiteral("zelvarb2b-server"));
    }
    if (program.isEmpty()) {
        std::fprintf(stderr, "zelvarb2b-server bulunamadı (--sunucu ile verin)\n");
        return 2;
    }
    // Windows would stop the run; answer them and say so.
    setDiyalogCevaplayici([](QDialog& d) {
        const auto* k = qobject_cast<QMessageBox*>(&d);
        std::fprintf(stderr, "pencere: %s\n", qPrintable(k ? k->text() : d.windowTitle()));
        return int(QMessageBox::Ok);
    });

    QElapsedTimer kurulum;
    kurulum.start();
    Sunucu sunucu;
    // The server is filled with 50,000 demo parts, enough for the larger search.
    if (!sunucu.baslat(program, 50000)) {
        std::fprintf(stderr, "sunucu başlamadı\n");
        return 2;
    }
    std::printf("sunucu 50000 parçalık demo veriyle %.1f s'de hazır (port %u)\n", kurulum.elapsed() / 1000.0,
                unsigned(sunucu.port));

    BenchAna ana;
    ana.bagc.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
    ana.bagc.Params()[QStringLiteral("Port")] = QString::number(sunucu.port);
    {
        // Signs in on a temporary connection and keeps the returned session key on bagc. Every
        // connection used in the runs is cloned from bagc. If OturumAc returns null, sbilgi is
        // left as it was.
        ana.bagc.Open();
        TServerMethods1Client p(ana.bagc);
        QString anahtar;
        if (const TSonucBilgisi* b =
                p.OturumAc(QStringLiteral("DEMO-BAYI-0"), QStringLiteral("ORHAN"), QStringLiteral("ZV1000"), anahtar))
            ana.sbilgi.Kopyala(*b);
        ana.bagc.Close();
        ana.bagc.setOturum(anahtar);
    }
    ana.resize(1350, 800);
    ana.show();
    // With --sirali, the grid's sort order stays in place, so each load below also pays for the
    // sort.
    if (sirali)
        ana.liste->izgara()->gorunum()->sortByColumn(5, Qt::AscendingOrder); // ADI
    QCoreApplication::processEvents();

    // "ZV00" finds the part codes ZV000000..ZV009999, "ZV0" the first 100,000 of them.
    const std::pair<int, QString> aramalar[] = {{10000, QStringLiteral("ZV00")}, {50000, QStringLiteral("ZV0")}};
    std::vector<Olcum> sonuclar;
    for (const auto& [beklenen, kod] : aramalar) {
        std::vector<double> sunucuS, yuruS, girisS, duraklamaS, istemciS, baslatS, devirS, boyamaS;
        Olcum o;
        o.satir = beklenen;
        QByteArray cevap;
        // Runs tekrar + 1 times and drops run 0, so a repeat count of 5 gives 6 runs and 5 samples
        // per measure.
        for (int t = 0; t <= tekrar; ++t) { // run 0 warms up
            const bool say = t > 0;
            // 1. The server's own time for the same request, on an open connection.
            {
                // Opening happens before the timer starts, so connection setup stays out of the
                // server time. cevap keeps the last run's bytes, which also give the JSON size.
                std::unique_ptr<Baglanti> b = ana.bagc.Clone();
                b->Open();
                const QByteArray istek = aramaIstegi(*b, ana.sbilgi, kod);
                QElapsedTimer z;
                z.start();
                cevap = b->istekGonder(istek);
                const qint64 ns = z.nsecsElapsed();
                b->Close();
                if (say)
                    sunucuS.push_back(ms(ns));
            }
            // 2. A bare simdjson walk of the same bytes.
            {
                // padded_string copies the answer into a buffer with the trailing padding
                // simdjson's parser requires.
                simdjson::padded_string veri(cevap.constData(), size_t(cevap.size()));
                simdjson::dom::parser p;
                double toplam = 0;
                size_t metin = 0;
                QElapsedTimer z;
                z.start();
                const size_t n = simdjsonYuru(p, veri, toplam, metin);
                const qint64 ns = z.nsecsElapsed();
                if (n != size_t(beklenen)) {
                    std::fprintf(stderr, "%s: %zu satır geldi, %d bekleniyordu\n", qPrintable(kod), n, beklenen);
                    return 1;
                }
                if (say)
                    yuruS.push_back(ms(ns));
            }
            // 3. The proxy call on its own: send, server, receive, decode into the table.
            {
                std::unique_ptr<Baglanti> b = ana.bagc.Clone();
                b->Open();
                TServerMethods1Client p(*b);
                // The proxy call takes ownership of its own copy of the session info, so
                // ana.sbilgi is kept for the following runs.
                auto kopya = std::make_unique<TSonucBilgisi>();
                kopya->Kopyala(ana.sbilgi);
                QElapsedTimer z;
                z.start();
                const SonucTablosu tablo = p.StokAraGetir(kod, std::move(kopya));
                const qint64 ns = z.nsecsElapsed();
                b->Close();
                if (say)
                    istemciS.push_back(ms(ns));
            }
            // 4. Enter to the grid showing the rows, with the interface thread's pulse taken.
            {
                // Each 1 ms tick of the precise timer records the gap since the previous tick,
                // starting from when z starts. The largest gap is the longest time the interface
                // thread did not get to its timers.
                ana.araedit->setText(kod);
                QElapsedTimer z;
                qint64 son = 0;
                qint64 enUzun = 0;
                QTimer nabiz;
                nabiz.setTimerType(Qt::PreciseTimer);
                nabiz.setInterval(1);
                QObject::connect(&nabiz, &QTimer::timeout, [&] {
                    const qint64 simdi = z.nsecsElapsed();
                    enUzun = std::max(enUzun, simdi - son);
                    son = simdi;
                });
                QEventLoop dongu;
                bool hata = false;
                // aramaBitti carries the error flag. Quitting the loop only marks it to end once
                // control returns to it, so b2, connected after it, still records devirSonu before
                // exec returns.
                const auto baglanti = QObject::connect(ana.liste, &StokListesi::aramaBitti, &dongu, [&](bool h) {
                    hata = h;
                    dongu.quit();
                });
                qint64 devirBasi = 0, devirSonu = 0;
                // The takeover runs from the model's reset announcement until aramaBitti.
                const auto b1 = QObject::connect(ana.liste->izgara()->model(), &QAbstractItemModel::modelAboutToBeReset,
                                                 [&] { devirBasi = z.nsecsElapsed(); });
                const auto b2 =
                    QObject::connect(ana.liste, &StokListesi::aramaBitti, [&] { devirSonu = z.nsecsElapsed(); });
                nabiz.start();
                z.start();
                // baslatNs is the time the interface thread spends starting the background search
                // before the call returns.
                ana.liste->SpeedButton2Click();
                const qint64 baslatNs = z.nsecsElapsed();
                dongu.exec();
                const qint64 boyamaBasi = z.nsecsElapsed();
                // Repaints synchronously, so the first paint of the new rows falls inside the
                // measured time.
                ana.liste->izgara()->gorunum()->viewport()->repaint();
                const qint64 ns = z.nsecsElapsed();
                QObject::disconnect(b1);
                QObject::disconnect(b2);
                // Counts the gap from the last tick to the end, so a stall during the final
                // repaint is not missed.
                enUzun = std::max(enUzun, ns - son);
                nabiz.stop();
                QObject::disconnect(baglanti);
                if (hata || ana.liste->stok().satirSayisi() != beklenen) {
                    std::fprintf(stderr, "arama başarısız ya da eksik: %d satır\n", ana.liste->stok().satirSayisi());
                    return 1;
                }
                if (say) {
                    girisS.push_back(ms(ns));
                    duraklamaS.push_back(ms(enUzun));
                    baslatS.push_back(ms(baslatNs));
                    devirS.push_back(ms(devirSonu - devirBasi));
                    boyamaS.push_back(ms(ns - boyamaBasi));
                }
                // Handles the events still pending from this run before the next run starts.
                QCoreApplication::processEvents();
            }
        }
        // Both sizes are in MiB (1,048,576 bytes), taken from the last run's answer and the table
        // still loaded.
        o.jsonMb = double(cevap.size()) / 1048576.0;
        o.bellekMb = double(ana.liste->stok().bellekKullanimi()) / 1048576.0;
        o.sunucuMs = ortanca(sunucuS);
        o.yuruMs = ortanca(yuruS);
        o.istemciMs = ortanca(istemciS);
        o.girisMs = ortanca(girisS);
        // max_element always has a sample to read here, because the repeat count is at least 1.
        o.duraklamaMs = *std::max_element(duraklamaS.begin(), duraklamaS.end());
        o.baslatMs = *std::max_element(baslatS.begin(), baslatS.end());
        o.devirMs = *std::max_element(devirS.begin(), devirS.end());
        o.boyamaMs = *std::max_element(boyamaS.begin(), boyamaS.end());
        sonuclar.push_back(o);
    }

    std::printf("\n%d ölçümün ortancası (duraklama: en kötüsü)\n", tekrar);
    std::printf("%7s %9s %11s %13s %15s %15s %16s %16s %12s\n", "satır", "JSON MB", "sunucu ms", "simdjson ms",
                "vekil çağrı ms", "Enter→ızgara ms", "en uzun dur. ms", "tablo belleği MB", "bellek/JSON");
    bool tamam = true;
    for (const Olcum& o : sonuclar) {
        std::printf("%7d %9.2f %11.1f %13.1f %15.1f %15.1f %16.1f %16.2f %12.2f\n", o.satir, o.jsonMb, o.sunucuMs,
                    o.yuruMs, o.istemciMs, o.girisMs, o.duraklamaMs, o.bellekMb, o.bellekMb / o.jsonMb);
    }
    std::printf("\narayüz iş parçacığındaki adımlar (en kötü): aramayı başlatma, tabloyu devralma, ilk boyama\n");
    for (const Olcum& o : sonuclar)
        std::printf("  %5d satır: %.2f ms, %.2f ms, %.2f ms\n", o.satir, o.baslatMs, o.devirMs, o.boyamaMs);
    std::printf("\nhedefler:\n");
    for (const Olcum& o : sonuclar) {
        if (o.satir == 50000) {
            // For example, a server time of 200 ms and a walk of 100 ms give a limit of 1.5 × 300
            // = 450 ms for Enter to grid.
            const double sinir = 1.5 * (o.sunucuMs + o.yuruMs);
            const bool ok = o.girisMs <= sinir;
            tamam = tamam && ok;
            std::printf("  50000 satır: %.1f ms <= 1.5 x (%.1f + %.1f) = %.1f ms  %s\n", o.girisMs, o.sunucuMs,
                        o.yuruMs, sinir, ok ? "TAMAM" : "AŞILDI");
        }
        if (o.satir == 10000) {
            const bool ok = o.girisMs < 100;
            tamam = tamam && ok;
            std::printf("  10000 satır: %.1f ms < 100 ms  %s\n", o.girisMs, ok ? "TAMAM" : "AŞILDI");
        }
        // The stall limit and the memory limit apply to every row count, not only the two with
        // their own time targets.
        const bool dur = o.duraklamaMs <= 16;
        const bool bel = o.bellekMb <= 2 * o.jsonMb;
        tamam = tamam && dur && bel;
        std::printf("  %5d satır: en uzun duraklama %.1f ms <= 16 ms  %s; tablo %.2f MB <= 2 x %.2f MB  %s\n", o.satir,
                    o.duraklamaMs, dur ? "TAMAM" : "AŞILDI", o.bellekMb, o.jsonMb, bel ? "TAMAM" : "AŞILDI");
    }
    // Gives background work up to 10 s to end before exiting. The exit code is 0 only if every
    // target was met.
    butunIslerBitsin(10000);
    return tamam ? 0 : 1;
}
