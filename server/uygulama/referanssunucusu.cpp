/*
 * Runs the server program. It parses the options and builds the settings from the data folder, its
 * ini file and the command line, then either serves or carries out one operator command and
 * returns the exit code. calistir dispatches. Serving, register and apply-request also pass
 * through veritabaniniHazirla before they touch the database. ReferansSunucusu::baslat prepares
 * the database, the TLS identity and the update signing key, then starts the remote-call server
 * and then the web site; durdur stops them in the reverse order. While serving, SIGTERM and SIGINT
 * reach the Qt event loop through a socket pair: the signal handler writes to it and a socket
 * notifier reads from it.
 */
#include "referanssunucusu.h"

#include "komutsatiri.h"
#include "platform/imza.h"
#include "platform/kimlik.h"
#include "veri/demoveri.h"
#include "veri/parola.h"
#include "veri/sema.h"
#include "web/websitesi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvar::uygulama
{

namespace
{

// Text goes out in the local 8-bit encoding and is flushed on every call. Lines on stdout and
// stderr then appear in the order they were written, and a process reading stdout gets "ready" at
// once.
void yaz(FILE* f, const QString& metin)
{
    std::fputs(metin.toLocal8Bit().constData(), f);
    std::fflush(f);
}

// Every diagnostic goes to stderr, prefixed with the program name and ended with a newline.
void hataYaz(const QString& metin)
{
    yaz(stderr, QStringLiteral("zelvarb2b-server: %1\n").arg(metin));
}

QString adresMetni(const QHostAddress& a, quint16 port)
{
    const QString s = a.toString();
    return (a.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[%1]").arg(s) : s) +
           QStringLiteral(":%1").arg(port);
}

// A missing key succeeds and leaves `deger` as the caller loaded it, so the built-in default
// stays. A present value is read as text and must be a whole number within [alt, ust], bounds
// included. "12.5", "abc" or a value out of range gives false, with a message naming the file and
// the key.
bool iniSayi(const QSettings& ini, const char* anahtar, qint64 alt, qint64 ust, qint64& deger, QString& hata)
{
    const QString ad = QString::fromLatin1(anahtar);
    if (!ini.contains(ad))
        return true;
    bool tamam = false;
    const qint64 v = ini.value(ad).toString().toLongLong(&tamam);
    if (!tamam || v < alt || v > ust) {
        hata = QStringLiteral("%1 içinde %2 için %3 ile %4 arasında bir tamsayı bekleniyordu")
                   .arg(ini.fileName(), ad)
                   .arg(alt)
                   .arg(ust);
        return false;
    }
    deger = v;
    return true;
}

// Index 0 is written by the signal handler and index 1 is read by the notifier in sun. Both stay
// -1 until socketpair succeeds there.
int g_sinyalSoketi[2] = {-1, -1};

// Does nothing but write(2) one byte, which is allowed inside a signal handler. The event loop
// then does the real work, and the result of the write is ignored.
void sinyalGeldi(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_sinyalSoketi[0], &c, 1);
}

} // namespace

// Uses the platform's generic data location, falls back to ~/.local/share when Qt reports none,
// and adds the zelvarb2b-server subfolder.
QString varsayilanVeriKlasoru()
{
    QString k = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (k.isEmpty())
        k = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(k).filePath(QStringLiteral("zelvarb2b-server"));
}

// Every numeric setting follows one pattern. v is loaded with the field's current default, iniSayi
// replaces it only when the key exists, and the result is stored back. Each range is chosen so the
// value fits its field; the 1 GiB frame limit, for example, fits a quint32. The first bad key
// stops the whole preparation.
bool ayarlariHazirla(const Secenekler& s, ReferansAyarlari& a, QString& hata)
{
    // Starts from the defaults, so a reused structure carries nothing over from an earlier call.
    a = ReferansAyarlari{};
    // A relative --data is made absolute against the current directory, so later path joins do not
    // depend on the working directory.
    a.veriKlasoru = QFileInfo(s.veriKlasoru.isEmpty() ? varsayilanVeriKlasoru() : s.veriKlasoru).absoluteFilePath();
    if (!QDir().mkpath(a.veriKlasoru)) {
        hata = QStringLiteral("Veri klasörü oluşturulamadı: %1").arg(a.veriKlasoru);
        return false;
    }
    // Database, keys and logs are the server's alone.
    ::chmod(QFile::encodeName(a.veriKlasoru).constData(), 0700);
    // A missing ini file simply has no keys, so every setting keeps its default.
    const QSettings ini(QDir(a.veriKlasoru).filePath(QStringLiteral("zelvarb2b-server.ini")), QSettings::IniFormat);
    // --db wins over database/url. When both are empty, the empty text is passed to
    // VeritabaniAyari::coz together with the data folder.
    const QString dbTanimi = s.db.isEmpty() ? ini.value(QStringLiteral("database/url")).toString() : s.db;
    if (!veri::VeritabaniAyari::coz(dbTanimi, a.veriKlasoru, a.vt, hata))
        return false;
    qint64 v = a.rpc.isciSayisi;
    if (!iniSayi(ini, "server/threads", 1, 64, v, hata))
        return false;
    a.rpc.isciSayisi = int(v);
    v = a.rpc.cerceveSiniri;
    if (!iniSayi(ini, "server/frame-limit", 1024, 1024ll * 1024 * 1024, v, hata))
        return false;
    a.rpc.cerceveSiniri = quint32(v);
    v = a.rpc.okumaSuresiMs;
    if (!iniSayi(ini, "server/read-timeout-ms", 10, 3600000, v, hata))
        return false;
    a.rpc.okumaSuresiMs = int(v);
    v = a.rpc.bostaSuresiMs;
    if (!iniSayi(ini, "server/idle-timeout-ms", 10, 86400000, v, hata))
        return false;
    a.rpc.bostaSuresiMs = int(v);
    v = a.rpc.yazmaSuresiMs;
    if (!iniSayi(ini, "server/write-timeout-ms", 10, 3600000, v, hata))
        return false;
    a.rpc.yazmaSuresiMs = int(v);
    v = a.rpc.enFazlaBaglanti;
    if (!iniSayi(ini, "server/max-connections", 1, 100000, v, hata))
        return false;
    a.rpc.enFazlaBaglanti = int(v);
    v = a.rpc.istekSiniri;
    if (!iniSayi(ini, "server/request-limit", 1024, 64ll * 1024 * 1024, v, hata))
        return false;
    a.rpc.istekSiniri = quint32(v);
    v = a.rpc.ayristiriciSiniri;
    if (!iniSayi(ini, "server/parser-keep", 4096, 64ll * 1024 * 1024, v, hata))
        return false;
    a.rpc.ayristiriciSiniri = quint32(v);
    v = a.rpc.bekleyenCevapSiniri;
    if (!iniSayi(ini, "server/pending-answers-limit", 65536, 1024ll * 1024 * 1024, v, hata))
        return false;
    a.rpc.bekleyenCevapSiniri = v;
    v = a.rpc.ilkCerceveSuresiMs;
    if (!iniSayi(ini, "server/first-frame-timeout-ms", 10, 3600000, v, hata))
        return false;
    a.rpc.ilkCerceveSuresiMs = int(v);
    v = a.rpc.adresBasinaBaglanti;
    if (!iniSayi(ini, "server/max-connections-per-address", 1, 100000, v, hata))
        return false;
    a.rpc.adresBasinaBaglanti = int(v);
    v = a.rpc.adresBasinaOturumsuz;
    if (!iniSayi(ini, "server/max-unauthenticated-per-address", 1, 100000, v, hata))
        return false;
    a.rpc.adresBasinaOturumsuz = int(v);
    v = a.rpc.oturumsuzBostaSuresiMs;
    if (!iniSayi(ini, "server/unauthenticated-idle-timeout-ms", 10, 3600000, v, hata))
        return false;
    a.rpc.oturumsuzBostaSuresiMs = int(v);
    v = a.rpc.toplamBekleyenSiniri;
    // The range reaches 64 GiB, which is why v is qint64 and the value is stored without
    // narrowing.
    if (!iniSayi(ini, "server/pending-answers-total", 1024 * 1024, 64ll * 1024 * 1024 * 1024, v, hata))
        return false;
    a.rpc.toplamBekleyenSiniri = v;
    v = a.web.govdeSiniri;
    if (!iniSayi(ini, "web/body-limit", 1024, 1024ll * 1024 * 1024, v, hata))
        return false;
    a.web.govdeSiniri = v;
    v = a.web.baslikSiniri;
    if (!iniSayi(ini, "web/header-limit", 1024, 1024 * 1024, v, hata))
        return false;
    a.web.baslikSiniri = int(v);
    v = a.web.istekSuresiMs;
    if (!iniSayi(ini, "web/request-timeout-ms", 10, 3600000, v, hata))
        return false;
    a.web.istekSuresiMs = int(v);
    v = a.web.yazmaSuresiMs;
    if (!iniSayi(ini, "web/write-timeout-ms", 10, 3600000, v, hata))
        return false;
    a.web.yazmaSuresiMs = int(v);
    v = a.web.enFazlaBaglanti;
    if (!iniSayi(ini, "web/max-connections", 1, 100000, v, hata))
        return false;
    a.web.enFazlaBaglanti = int(v);
    v = a.web.adresBasinaBaglanti;
    if (!iniSayi(ini, "web/max-connections-per-address", 1, 100000, v, hata))
        return false;
    a.web.adresBasinaBaglanti = int(v);
    v = a.web.elSikismaSuresiMs;
    if (!iniSayi(ini, "web/handshake-timeout-ms", 10, 3600000, v, hata))
        return false;
    a.web.elSikismaSuresiMs = int(v);
    // For the certificate and the key alike, the command line wins over the ini entries tls/cert
    // and tls/key.
    a.tlsSertifika = s.tlsSertifika.isEmpty() ? ini.value(QStringLiteral("tls/cert")).toString() : s.tlsSertifika;
    a.tlsAnahtar = s.tlsAnahtar.isEmpty() ? ini.value(QStringLiteral("tls/key")).toString() : s.tlsAnahtar;
    a.duz = s.duz;
    v = a.is.aramaSiniri;
    if (!iniSayi(ini, "server/search-limit", 1, 10000000, v, hata))
        return false;
    a.is.aramaSiniri = int(v);

    is::GuvenlikAyarlari& g = a.is.guvenlik;
    // The ini file holds minutes while the field holds milliseconds. The default is converted down
    // and then multiplied back even when the key is absent, so a default that is not a whole
    // number of minutes comes back rounded down.
    v = g.oturumBostaMs / 60000;
    if (!iniSayi(ini, "security/session-idle-minutes", 1, 7 * 24 * 60, v, hata))
        return false;
    g.oturumBostaMs = v * 60000;
    // Same conversion in hours. The cap of 366 × 24 hours allows sessions of up to about a year.
    v = g.oturumOmruMs / 3600000;
    if (!iniSayi(ini, "security/session-max-hours", 1, 366 * 24, v, hata))
        return false;
    g.oturumOmruMs = v * 3600000;
    v = g.istasyonTavanMs;
    // Zero is accepted here, and for the free-failure counts below, while the base lock time must
    // be at least 1 ms.
    if (!iniSayi(ini, "security/login-lock-workstation-max-ms", 0, 86400000, v, hata))
        return false;
    g.istasyonTavanMs = int(v);
    v = g.serbestIstasyon;
    if (!iniSayi(ini, "security/login-free-failures", 0, 1000, v, hata))
        return false;
    g.serbestIstasyon = int(v);
    v = g.serbestAdres;
    if (!iniSayi(ini, "security/login-free-failures-address", 0, 100000, v, hata))
        return false;
    g.serbestAdres = int(v);
    v = g.frenTabanMs;
    if (!iniSayi(ini, "security/login-lock-ms", 1, 86400000, v, hata))
        return false;
    g.frenTabanMs = int(v);
    v = g.frenTavanMs;
    if (!iniSayi(ini, "security/login-lock-max-ms", 1, 86400000, v, hata))
        return false;
    g.frenTavanMs = int(v);
    // Below the client's 60 s wait for an answer.
    v = g.bekletmeTavanMs;
    if (!iniSayi(ini, "security/login-hold-max-ms", 0, 50000, v, hata))
        return false;
    g.bekletmeTavanMs = int(v);

    // These options always hold a value in Secenekler, defaults included, so they are copied last
    // and unconditionally. Any ini value cannot override them.
    a.rpc.adres = s.adres;
    a.rpc.port = s.port;
    a.webPort = s.webPort;
    a.demo = s.demo;
    a.demoParca = s.demoParca;
    a.demoParcaVerildi = s.demoParcaVerildi;
    a.is.istemciSurumu = s.istemciSurumu;
    return true;
}

// Uses one connection named "hazirlik". Any std::exception from schema setup, password hashing,
// demo filling or the queries becomes false with its message. `bilgi` may be empty, so every note
// checks it first.
bool veritabaniniHazirla(const ReferansAyarlari& a, QString& hata, const std::function<void(const QString&)>& bilgi)
{
    try {
        veri::Veritabani vt(a.vt, QStringLiteral("hazirlik"));
        veri::semaKur(vt);
        // Passwords from before hashing are hashed on the first start that sees them.
        if (const int n = veri::duzParolalariOzetle(vt); n > 0 && bilgi)
            bilgi(QStringLiteral("%1 parola özetlendi").arg(n));
        // Demo data is written only when the data marker is absent; an existing database is never
        // refilled, whatever --demo-items says.
        const bool veriVar = veri::veriVarMi(vt);
        if (!veriVar && a.demo) {
            if (bilgi)
                bilgi(QStringLiteral("demo verisi hazırlanıyor: %1 parça (%2)").arg(a.demoParca).arg(a.vt.tanim()));
            QElapsedTimer sure;
            sure.start();
            if (veri::demoVeriKur(vt, a.demoParca, QDate::currentDate()) && bilgi)
                bilgi(QStringLiteral("demo verisi hazır (%1 sn)").arg(double(sure.elapsed()) / 1000.0, 0, 'f', 1));
        } else if (veriVar && a.demoParcaVerildi && bilgi) {
            // Runs only when data exists, --demo-items was given and there is somewhere to report.
            // The stored part count is compared with the request, and a note follows only when
            // they differ.
            veri::Sorgu q(vt, QStringLiteral("SELECT deger FROM ayar WHERE anahtar = ?"));
            q.calistir(QStringLiteral("parca_sayisi"));
            const int var = q.tek(0).toInt();
            if (var != a.demoParca)
                bilgi(QStringLiteral("veri klasöründe %1 parçalık veri zaten var; --demo-items %2 yok sayıldı")
                          .arg(var)
                          .arg(a.demoParca));
        }
        if (bilgi) {
            // The user count matters only for the note, so the query runs only when there is a
            // `bilgi` to tell.
            veri::Sorgu q(vt, QStringLiteral("SELECT COUNT(*) FROM kullanici"));
            q.calistir();
            if (q.tek(0).toInt() == 0)
                bilgi(QStringLiteral("kayıtlı kullanıcı yok: kimse giriş yapamaz. Bir bilgisayarı bir kullanıcıya "
                                     "kaydetmek için: zelvarb2b-server register --id KIMLIK --user AD "
                                     "--password-stdin --kind TIP --account CARINO (demo verisi için --demo)"));
        }
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// The settings are taken by value and moved in. baslat later fills in their TLS configurations.
ReferansSunucusu::ReferansSunucusu(ReferansAyarlari ayarlar) : m_ayarlar(std::move(ayarlar)) {}

ReferansSunucusu::~ReferansSunucusu()
{
    // Destruction stops both servers, so a failed or forgotten durdur leaves nothing listening.
    durdur();
}

// An existing file is reused and checked by deriving its public key; an empty result means the
// contents are not a key. Otherwise a new pair is made and only the secret half is written. The
// caller derives the public half again, so the update key printed at each start stays the same
// across restarts.
bool imzaAnahtariHazirla(const QString& klasor, QByteArray& gizli, QString& hata)
{
    const QString yol = QDir(klasor).filePath(QStringLiteral("guncelleme-imza.key"));
    QFile f(yol);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) {
            hata = QStringLiteral("%1 okunamadı: %2").arg(yol, f.errorString());
            return false;
        }
        gizli = f.readAll();
        if (imzaAcikAnahtari(gizli).isEmpty()) {
            hata = QStringLiteral("%1 bir imza anahtarı değil").arg(yol);
            return false;
        }
        return true;
    }
    QByteArray acik;
    if (!imzaAnahtariUret(gizli, acik)) {
        hata = QStringLiteral("imza anahtarı üretilemedi");
        return false;
    }
    return guvenlik::ozelDosyaYaz(yol, gizli, hata);
}

// The steps run in a fixed order: database, TLS identity, signing key, call dispatcher,
// remote-call server, web site. A failure at any step returns false with `hata` set. Only a
// web-site failure has something to undo, and durdur stops the already running remote-call server.
bool ReferansSunucusu::baslat(QString& hata, const std::function<void(const QString&)>& bilgi)
{
    if (!veritabaniniHazirla(m_ayarlar, hata, bilgi))
        return false;
    if (!m_ayarlar.duz) {
        // The remote-call server and the web site share one identity, whether the operator gave it
        // or it was made in the data folder. The fingerprint is taken from its certificate.
        guvenlik::TlsKimligi kimlik;
        if (!guvenlik::tlsKimligiHazirla(m_ayarlar.veriKlasoru, m_ayarlar.tlsSertifika, m_ayarlar.tlsAnahtar, kimlik,
                                         hata))
            return false;
        if (kimlik.yeniUretildi && bilgi)
            bilgi(QStringLiteral("TLS sertifikası üretildi: %1").arg(m_ayarlar.veriKlasoru));
        m_ayarlar.rpc.tls = kimlik.sunucuYapilandirmasi();
        m_ayarlar.web.tls = m_ayarlar.rpc.tls;
        m_parmakIzi = guvenlik::parmakIzi(kimlik.sertifika);
    } else {
        // Clears any TLS configuration left from an earlier baslat, so a plain start really
        // listens without TLS.
        m_ayarlar.rpc.tls.reset();
        m_ayarlar.web.tls.reset();
    }
    QByteArray imzaAnahtari;
    if (!imzaAnahtariHazirla(m_ayarlar.veriKlasoru, imzaAnahtari, hata))
        return false;
    m_guncellemeAnahtari = QString::fromLatin1(imzaAcikAnahtari(imzaAnahtari).toBase64());
    // A registration the dispatcher refuses surfaces as std::logic_error and becomes a start
    // failure instead of an exception.
    auto dagitici = std::make_shared<rpc::Dagitici>();
    try {
        is::isleriKaydet(*dagitici);
    } catch (const std::logic_error& e) {
        hata = QString::fromUtf8(e.what());
        return false;
    }
    // The settings are copied into the factory so each worker's IsKaynagi owns them, independent
    // of this object. Worker 3, for example, gets a connection named "isci-3".
    const veri::VeritabaniAyari vt = m_ayarlar.vt;
    const is::IsAyarlari isAyarlari = m_ayarlar.is;
    m_rpc = std::make_unique<rpc::RpcSunucusu>(m_ayarlar.rpc, dagitici, [vt, isAyarlari](int no) {
        return std::make_unique<is::IsKaynagi>(vt, QStringLiteral("isci-%1").arg(no), isAyarlari);
    });
    // On failure m_rpc is dropped, so rpcPort reports 0 and durdur has nothing to stop.
    if (!m_rpc->baslat(&hata)) {
        m_rpc.reset();
        return false;
    }
    // webSitesi is true by default and can be turned off by code that builds the settings itself.
    // The site listens on the remote-call address and receives the secret signing key itself.
    if (m_ayarlar.webSitesi) {
        m_web = std::make_unique<web::WebSitesi>(m_ayarlar.vt, m_ayarlar.rpc.adres, m_ayarlar.webPort, m_ayarlar.web,
                                                 imzaAnahtari, m_ayarlar.is.istemciSurumu);
        if (!m_web->baslat(&hata)) {
            durdur();
            return false;
        }
    }
    return true;
}

// The web site stops before the remote-call server. Both pointers are reset, so a second call,
// such as the destructor's after an explicit stop, does nothing.
void ReferansSunucusu::durdur()
{
    if (m_web)
        m_web->durdur();
    m_web.reset();
    if (m_rpc)
        m_rpc->durdur();
    m_rpc.reset();
}

quint16 ReferansSunucusu::rpcPort() const
{
    // 0 means not running; otherwise this is the port the remote-call server reports.
    return m_rpc ? m_rpc->port() : 0;
}

quint16 ReferansSunucusu::webPort() const
{
    return m_web ? m_web->port() : 0;
}

namespace
{

// The server starts before the signal channel exists. A start failure returns 1, and the server's
// destructor stops whatever did start.
int sun(const ReferansAyarlari& a)
{
    ReferansSunucusu sunucu(a);
    QString hata;
    if (!sunucu.baslat(hata, [](const QString& m) { hataYaz(m); })) {
        hataYaz(hata);
        return 1;
    }
    // The socket pair lets the handler wake the event loop without calling anything that is not
    // allowed in a signal handler. If it cannot be made, the exit code is 1.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_sinyalSoketi) != 0) {
        hataYaz(QStringLiteral("sinyal kanalı açılamadı"));
        return 1;
    }
    QSocketNotifier bildirici(g_sinyalSoketi[1], QSocketNotifier::Read);
    // The notifier drains the one byte and quits the event loop; exec then returns and the server
    // is stopped.
    QObject::connect(&bildirici, &QSocketNotifier::activated, [] {
        char c = 0;
        [[maybe_unused]] const ssize_t n = ::read(g_sinyalSoketi[1], &c, 1);
        QCoreApplication::quit();
    });
    struct sigaction sa {
    };
    sa.sa_handler = sinyalGeldi;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    // With SIGPIPE ignored, writing to a peer that has closed its connection returns an error
    // instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    // The printed ports are the ones the servers report. The web line uses the remote-call address
    // because the web site was started on it.
    yaz(stdout, QStringLiteral("zelvarb2b-server: rpc %1\n").arg(adresMetni(a.rpc.adres, sunucu.rpcPort())));
    yaz(stdout, QStringLiteral("zelvarb2b-server: web %1\n").arg(adresMetni(a.rpc.adres, sunucu.webPort())));
    if (sunucu.parmakIzi().isEmpty())
        yaz(stdout, QStringLiteral("zelvarb2b-server: plain (şifresiz; yalnızca testler için)\n"));
    else
        yaz(stdout, QStringLiteral("zelvarb2b-server: tls sha256 %1\n").arg(sunucu.parmakIzi()));
    yaz(stdout, QStringLiteral("zelvarb2b-server: update key %1\n").arg(sunucu.guncellemeAnahtari()));
    // "ready" comes last, after the addresses, the TLS fingerprint or plain-mode notice, and the
    // update key.
    yaz(stdout, QStringLiteral("zelvarb2b-server: ready\n"));
    QCoreApplication::exec();
    sunucu.durdur();
    hataYaz(QStringLiteral("durduruldu"));
    return 0;
}

// An operator's change to the database in one transaction: the schema made first, the line
// `yap` returns printed on success. Exit code 2 for an input the change refuses, 1 otherwise.
int veritabaniniDegistir(const ReferansAyarlari& a, const QString& baglantiAdi,
                         const std::function<QString(veri::Veritabani&)>& yap)
{
    QString hata;
    if (!veritabaniniHazirla(a, hata, [](const QString& m) { hataYaz(m); })) {
        hataYaz(hata);
        return 1;
    }
    QString satir;
    try {
        // The change uses its own named connection and runs inside one write transaction. onayla
        // is reached only when `yap` returned without throwing.
        veri::Veritabani vt(a.vt, baglantiAdi);
        veri::YazmaIslemi islem(vt);
        satir = yap(vt);
        islem.onayla();
    } catch (const std::invalid_argument& e) {
        hataYaz(QString::fromUtf8(e.what()));
        return 2;
    } catch (const std::exception& e) {
        hataYaz(QString::fromUtf8(e.what()));
        return 1;
    }
    // Nothing is printed on stdout unless the change was confirmed.
    yaz(stdout, satir + QLatin1Char('\n'));
    return 0;
}

int kaydet(const Secenekler& s, const ReferansAyarlari& a)
{
    QString hata;
    // `s` is const and sifreOku stores the password in the options it is given, so a copy carries
    // it.
    Secenekler okunan = s;
    QFile girdi;
    // Standard input is opened even when the password comes from a file; sifreOku decides which to
    // read. An empty `hata` here means the open itself failed.
    if (!girdi.open(stdin, QIODevice::ReadOnly) || !sifreOku(okunan, girdi, hata)) {
        hataYaz(hata.isEmpty() ? QStringLiteral("standart girdi okunamadı") : hata);
        return 2;
    }
    // --this-workstation takes this machine's id; otherwise --id is used. A blank result exits
    // with 1 before the database is touched.
    const QString id = s.buIstasyon ? BilgisayarIdAl() : s.bilgisayarId;
    if (id.trimmed().isEmpty()) {
        hataYaz(QStringLiteral("bu bilgisayarın kimliği bulunamadı; --id ile verin"));
        return 1;
    }
    // Registration errors such as an unknown account become exit code 2 through
    // veritabaniniDegistir. On success the workstation id is printed.
    return veritabaniniDegistir(a, QStringLiteral("kayit"), [&](veri::Veritabani& vt) {
        veri::istasyonKaydet(vt, id, okunan.kullanici, okunan.sifre, okunan.tip, okunan.carino);
        return id;
    });
}

// Needs neither data folder nor database: the list comes straight from the built-in demo users,
// and the header line names the columns in the order they are printed.
int demoKullanicilari()
{
    QString metin = QStringLiteral("# kullanici\tsifre\ttip\tcari\taktif\tbilgisayar-kimligi\taciklama\n");
    for (const veri::DemoKullanici& k : veri::demoKullanicilari())
        metin += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                     .arg(k.adi, k.sifre)
                     .arg(k.tip)
                     .arg(k.carino)
                     .arg(k.aktif ? 1 : 0)
                     .arg(k.bilgisayarId, k.aciklama);
    yaz(stdout, metin);
    return 0;
}

// One field of a tab-separated line: tabs, line breaks and backslashes written as escapes.
QString sekmeAlani(const QString& deger)
{
    // Backslashes are escaped in the same pass as the control characters, so literal text "\t"
    // becomes "\\t" and cannot be mistaken for an escaped tab. For example, "a<TAB>b\c" becomes
    // "a\tb\\c".
    QString r;
    r.reserve(deger.size());
    for (const QChar c : deger) {
        if (c == QLatin1Char('\\'))
            r += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\t'))
            r += QStringLiteral("\\t");
        else if (c == QLatin1Char('\n'))
            r += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            r += QStringLiteral("\\r");
        else
            r += c;
    }
    return r;
}

// One list of names serves both the header and the SELECT, so the printed columns always line up
// with the query's. The command does not go through veritabaniniHazirla, so it neither fills demo
// data nor prints the user notes.
int gidenKutusu(const ReferansAyarlari& a)
{
    static const char* const kAlanlar[] = {
        "sirano",  "tarih", "tur", "bilgisayarid", "baslik",  "firmaadi",     "adres1", "adres2", "ilce",       "sehir",
        "telefon", "fax",   "vd",  "vn",           "yetkili", "kullaniciadi", "sifre",  "mail",   "kargoambar", "konu"};
    QStringList adlar;
    for (const char* ad : kAlanlar)
        adlar << QString::fromLatin1(ad);
    QString metin = QStringLiteral("# ") + adlar.join(QLatin1Char('\t')) + QLatin1Char('\n');
    try {
        veri::Veritabani vt(a.vt, QStringLiteral("giden"));
        // The schema is set up and any plain passwords are hashed before listing, so no password
        // as typed reaches the output.
        veri::semaKur(vt);
        // Requests filed by an older server may still hold a password as typed.
        veri::duzParolalariOzetle(vt);
        veri::Sorgu q(
            vt, QStringLiteral("SELECT %1 FROM giden_posta ORDER BY sirano").arg(adlar.join(QStringLiteral(", "))));
        q.calistir();
        while (q.sonraki()) {
            QStringList alanlar;
            for (int i = 0; i < adlar.size(); ++i)
                alanlar << sekmeAlani(q.metin(i));
            metin += alanlar.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
    } catch (const std::exception& e) {
        // A failure prints nothing on stdout: the text is written only after every row has been
        // read.
        hataYaz(QString::fromUtf8(e.what()));
        return 1;
    }
    yaz(stdout, metin);
    return 0;
}

int istegiUygula(const Secenekler& s, const ReferansAyarlari& a)
{
    // Refused requests exit with 2. On success the name the user now has is printed.
    return veritabaniniDegistir(a, QStringLiteral("istek"),
                                [&](veri::Veritabani& vt) { return veri::parolaIsteginiUygula(vt, s.istekNo); });
}

} // namespace

// Exit codes are 0 for success or help, 2 for a bad command line or bad settings, and otherwise
// what the command returns. demo-users is handled before the settings are prepared, so it neither
// creates the data folder nor reads the ini file.
int calistir(const QStringList& argumanlar)
{
    Secenekler s;
    QString hata;
    if (!komutSatiriCoz(argumanlar, s, hata)) {
        hataYaz(hata);
        yaz(stderr, kullanim());
        return 2;
    }
    if (s.komut == Secenekler::Komut::Yardim) {
        yaz(stdout, kullanim());
        return 0;
    }
    if (s.komut == Secenekler::Komut::DemoKullanicilari)
        return demoKullanicilari();
    ReferansAyarlari a;
    if (!ayarlariHazirla(s, a, hata)) {
        hataYaz(hata);
        return 2;
    }
    if (s.komut == Secenekler::Komut::Kaydet)
        return kaydet(s, a);
    if (s.komut == Secenekler::Komut::GidenKutusu)
        return gidenKutusu(a);
    if (s.komut == Secenekler::Komut::IstegiUygula)
        return istegiUygula(s, a);
    return sun(a);
}

} // namespace zelvar::uygulama
