// Request frames straight into the server's dispatcher with every handler and the
// authorisation check, on a demo-data SQLite database: no sockets and no waits.
//
// Input: the first byte picks who calls (dealer A, dealer B, staff of kind 1, staff of kind 2,
// nobody); the rest is the request body. A caller's session token goes into the body as its
// "session" member, and these words in the body are replaced before it is read, so one input
// stays valid for whoever calls:
//   @S the caller's user number      @C the caller's account       @I the caller's workstation
//   @B another dealer's account
//   @D0..@D4 a document of the caller's account, @E0..@E4 the same of another dealer
//            (order, order line, basket line, statement movement, online payment receipt)
//
// Besides crashes, every input is held to these: the answer is one well-formed frame the client
// reads; it carries no password hash and no session token; a dealer's answer carries nothing of
// another account's record or another user's; a dealer's request changes no row of another
// account; the request takes at most kSureSiniriSn of CPU time.
//
// Writes to the database are undone between inputs by copying the demo data back from a
// pristine copy in memory, only after an input that changed a row.
//
// ZELVAR_FUZZ_TOHUM=<folder> writes the seed corpus (one valid request per method) and the
// dictionary there and exits; ZELVAR_FUZZ_TOHUM_DENETLE=<folder> compares them with those in
// the folder and exits non-zero when they differ. ZELVAR_FUZZ_RAPOR=<file> gets, at exit, how
// many inputs reached each handler.

#include "is/isler.h"
#include "is/oturum.h"
#include "is/yetki.h"
#include "jsonyazici.h"
#include "katalog.h"
#include "tel.h"
#include "veri/demoveri.h"
#include "veri/sema.h"
#include "veri/veritabani.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimeZone>

#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <span>

using namespace zelvar;

namespace
{

// CPU time one request may take, with the sanitizers' overhead (inputs are far below the
// request limit of 1 MiB; libFuzzer's -max_len keeps them so).
constexpr double kSureSiniriSn = 1.0;
constexpr quint32 kIstekSiniri = 1024 * 1024;
constexpr int kDemoParca = 300;
constexpr int kKisiSayisi = 5;
const char* const kKisiAdlari[kKisiSayisi] = {"ORHAN", "KEMAL", "SELMA", "MURAT", nullptr};
constexpr int kBelgeTuru = 5;
constexpr is::Ne kBelgeler[kBelgeTuru] = {is::Ne::Siparis, is::Ne::SiparisSatiri, is::Ne::SepetSatiri, is::Ne::Hareket,
                                          is::Ne::SanalPos};
const char* const kBelgeSorgusu[kBelgeTuru] = {
    "SELECT MIN(idno) FROM siparis WHERE carino = ?",
    "SELECT MIN(ss.sirano) FROM siparis_satir ss JOIN siparis s ON s.idno = ss.idno WHERE s.carino = ?",
    "SELECT MIN(sirano) FROM sepet WHERE carino = ?",
    "SELECT MIN(idno) FROM cari_hareket WHERE carino = ?",
    "SELECT MIN(sirano) FROM sanalpos WHERE carino = ?",
};

// Every row of the tables that belong to an account, as that account's: the first column is
// the account. Sessions come last: a sign-in without a session opens one.
const char* const kHesapSatirlari[] = {
    "SELECT carino, * FROM cari",
    "SELECT carino, * FROM kullanici",
    "SELECT u.carino, i.* FROM istasyon i JOIN kullanici u ON u.sirano = i.kullanici",
    "SELECT carino, * FROM sepet",
    "SELECT carino, * FROM siparis",
    "SELECT s.carino, ss.* FROM siparis_satir ss JOIN siparis s ON s.idno = ss.idno",
    "SELECT carino, * FROM cari_hareket",
    "SELECT h.carino, f.* FROM fatura_satir f JOIN cari_hareket h ON h.idno = f.hareket",
    "SELECT carino, * FROM sanalpos",
    "SELECT u.carino, o.* FROM oturum o JOIN kullanici u ON u.sirano = o.kullanici",
};

struct Kisi {
    int sirano = 0;
    int tip = 0;
    int carino = 0;
    QString istasyon;
    QString anahtar; // the session token
};

struct HesapOzeti {
    qint64 satir = 0;
    quint64 toplam = 0;
    bool operator==(const HesapOzeti&) const = default;
};

void klasoruSil();

[[noreturn]] void ihlal(const char* ne, const QByteArray& istek, const QByteArray& cevap)
{
    std::fprintf(stderr, "\n==== invariant broken: %s\nrequest: %s\nanswer: %s\n", ne, istek.left(2000).constData(),
                 cevap.left(2000).constData());
    klasoruSil();
    std::abort();
}

double islemciSuresi()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Ortam {
    std::unique_ptr<QGuiApplication> uygulama;
    // In memory where the system offers it: the copy back after a write goes to the file.
    QTemporaryDir klasor{QDir(QStringLiteral("/dev/shm")).exists()
                             ? QStringLiteral("/dev/shm/fuzz_istek-XXXXXX")
                             : QDir::tempPath() + QStringLiteral("/fuzz_istek-XXXXXX")};
    rpc::Dagitici dagitici;
    std::unique_ptr<is::IsKaynagi> kaynak;
    sqlite3* ham = nullptr;
    sqlite3* temiz = nullptr;
    std::array<Kisi, kKisiSayisi> kisiler;
    std::array<std::array<int, kBelgeTuru>, 4> belgeler{}; // accounts 1..3, by document kind
    QList<QByteArray> gizliler;                            // in no answer to anybody
    QMap<int, QList<QByteArray>> hesabaOzel;               // in no answer to another account's dealer
    QMap<int, HesapOzeti> temizOzet, temizOturumsuz;
    tel::JsonBelge belge, cevapBelgesi; // the parser's buffers, kept as a worker keeps them
    QMap<QString, qint64> ulasilan;     // inputs that reached each handler
    QMap<QString, double> sureler;      // CPU seconds they took there
    QString sonMetot;
    qint64 geriYukleme = 0; // inputs whose writes were undone

    Ortam()
    {
        static int argc = 1;
        static char ad[] = "fuzz_istek";
        static char* argv[] = {ad, nullptr};
        // Reports and images are drawn with Qt GUI, as in the server itself.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        uygulama = std::make_unique<QGuiApplication>(argc, argv);
        if (!klasor.isValid())
            qFatal("geçici klasör yok");
        veri::VeritabaniAyari ayar;
        ayar.dosya = klasor.filePath(QStringLiteral("fuzz.db"));
        is::IsAyarlari isAyarlari;
        // A fixed clock: sessions neither age nor get their last use written.
        const qint64 simdi = QDateTime(QDate(2026, 1, 15), QTime(10, 0), QTimeZone::utc()).toMSecsSinceEpoch();
        isAyarlari.saat = [simdi] { return simdi; };
        kaynak = std::make_unique<is::IsKaynagi>(ayar, QStringLiteral("fuzz"), isAyarlari);
        veri::Veritabani& vt = kaynak->vt;
        // Nothing here needs to survive a power cut.
        vt.calistir(QStringLiteral("PRAGMA synchronous=OFF"));
        veri::semaKur(vt);
        veri::demoVeriKur(vt, kDemoParca, QDate(2026, 1, 15));

        for (int i = 0; i < kKisiSayisi; ++i) {
            if (!kKisiAdlari[i])
                continue;
            veri::Sorgu q(vt, QStringLiteral("SELECT u.sirano, u.tip, u.carino, u.sifre, i.bilgisayarid FROM kullanici "
                                             "u JOIN istasyon i ON i.kullanici = u.sirano WHERE u.adi = ?"));
            q.calistir(QString::fromLatin1(kKisiAdlari[i]));
            if (!q.sonraki())
                qFatal("demo kullanıcısı yok: %s", kKisiAdlari[i]);
            Kisi& k = kisiler[size_t(i)];
            k.sirano = q.tamsayi(0);
            k.tip = q.tamsayi(1);
            k.carino = q.tamsayi(2);
            const QString ozet = q.metin(3);
            k.istasyon = q.metin(4);
            q.ham().finish();
            k.anahtar = is::oturumYaz(vt, k.sirano, k.istasyon, ozet, simdi, isAyarlari.guvenlik.oturumBostaMs);
            gizliler << k.anahtar.toUtf8();
        }
        // Nobody's answers use dealer A's record.
        kisiler[4] = kisiler[0];
        kisiler[4].anahtar.clear();

        {
            veri::Sorgu q(vt, QStringLiteral("SELECT sifre FROM kullanici"));
            q.calistir();
            while (q.sonraki())
                gizliler << q.metin(0).toUtf8();
        }
        {
            veri::Sorgu q(vt, QStringLiteral("SELECT anahtar, sifre_izi FROM oturum"));
            q.calistir();
            while (q.sonraki())
                gizliler << q.metin(0).toUtf8() << q.metin(1).toUtf8();
        }
        auto ozel = [this](int carino, const QString& metin) {
            if (metin.size() >= 6)
                hesabaOzel[carino] << metin.toUtf8();
        };
        {
            veri::Sorgu q(vt, QStringLiteral("SELECT carino, cariadi, email, mail, vergino FROM cari"));
            q.calistir();
            while (q.sonraki())
                for (int c = 1; c <= 4; ++c)
                    ozel(q.tamsayi(0), q.metin(c));
        }
        {
            // A user's address is the user's own, also against the staff of the same account.
            veri::Sorgu q(vt, QStringLiteral("SELECT sirano, mail FROM kullanici"));
            q.calistir();
            while (q.sonraki())
                ozel(-q.tamsayi(0), q.metin(1));
        }
        for (int carino = 1; carino <= 3; ++carino)
            for (int t = 0; t < kBelgeTuru; ++t) {
                veri::Sorgu q(vt, QString::fromLatin1(kBelgeSorgusu[t]));
                q.calistir(carino);
                belgeler[size_t(carino)][size_t(t)] = q.tek(0).toInt();
            }
        temizOzet = hesapOzetleri();
        temizOturumsuz = hesapOzetleri(false);

        const QVariant h = vt.db().driver()->handle();
        if (qstrcmp(h.typeName(), "sqlite3*") != 0)
            qFatal("SQLite bağlantısı yok");
        ham = *static_cast<sqlite3* const*>(h.constData());
        if (sqlite3_open(":memory:", &temiz) != SQLITE_OK)
            qFatal("bellekte veritabanı açılamadı");
        kopyala(temiz, ham);

        is::isleriKaydet(dagitici);
        // The check before the handlers as it is, counting the calls it lets through.
        dagitici.setDenetci([this](rpc::IstekBaglami& b) {
            is::yetkiDenetle(b);
            const auto ad = b.tanim().ad;
            sonMetot = QString::fromUtf8(ad.data(), qsizetype(ad.size()));
            ++ulasilan[sonMetot];
        });
    }

    static void kopyala(sqlite3* hedef, sqlite3* kaynakVt)
    {
        sqlite3_backup* y = sqlite3_backup_init(hedef, "main", kaynakVt, "main");
        if (!y)
            qFatal("kopya başlamadı: %s", sqlite3_errmsg(hedef));
        const int s = sqlite3_backup_step(y, -1);
        sqlite3_backup_finish(y);
        if (s != SQLITE_DONE)
            qFatal("kopya bitmedi: %d", s);
    }

    QMap<int, HesapOzeti> hesapOzetleri(bool oturumlar = true)
    {
        QMap<int, HesapOzeti> o;
        for (const char* sql : std::span(kHesapSatirlari).first(std::size(kHesapSatirlari) - (oturumlar ? 0 : 1))) {
            veri::Sorgu q(kaynak->vt, QString::fromLatin1(sql));
            q.calistir();
            const int n = q.ham().record().count();
            while (q.sonraki()) {
                size_t h = 0;
                for (int i = 1; i < n; ++i)
                    h = qHashMulti(h, q.deger(i).toString(), i);
                HesapOzeti& x = o[q.tamsayi(0)];
                ++x.satir;
                x.toplam += h;
            }
        }
        return o;
    }
};

Ortam& ortam()
{
    static Ortam* o = new Ortam; // lives until the process ends
    return *o;
}

void klasoruSil()
{
    ortam().klasor.remove();
}

QByteArray yerlestir(QByteArray govde, const Kisi& k, int baskaCari, const Ortam& o)
{
    if (!govde.contains('@'))
        return govde;
    for (int t = 0; t < kBelgeTuru; ++t) {
        govde.replace("@D" + QByteArray::number(t), QByteArray::number(o.belgeler[size_t(k.carino)][size_t(t)]));
        govde.replace("@E" + QByteArray::number(t), QByteArray::number(o.belgeler[size_t(baskaCari)][size_t(t)]));
    }
    govde.replace("@S", QByteArray::number(k.sirano));
    govde.replace("@C", QByteArray::number(k.carino));
    govde.replace("@B", QByteArray::number(baskaCari));
    govde.replace("@I", k.istasyon.toUtf8());
    return govde;
}

// The answer as the client reads it: one frame, an object with the request's id (or null when
// the request had none readable), a result or an error with its class and message.
void cevabiDenetle(tel::JsonBelge& b, const QByteArray& istek, const QByteArray& cevap)
{
    if (cevap.isEmpty() || quint64(cevap.size()) > tel::kVarsayilanCerceveSiniri)
        ihlal("answer size", istek, cevap);
    const QByteArray cerceve = tel::uzunlukOnEki(quint32(cevap.size())) + cevap;
    if (tel::uzunlukOku(cerceve.constData()) != quint32(cevap.size()))
        ihlal("frame length", istek, cevap);
    try {
        b.coz(cerceve.constData() + 4, size_t(cevap.size()));
    } catch (const UzakHata&) {
        ihlal("answer is not a JSON object", istek, cevap);
    }
    const tel::JsonDeger kok = b.kok();
    const tel::JsonDeger id = kok.uye("id");
    if (!id.gecerli() || !(id.tamsayiMi() || id.bosMu()))
        ihlal("answer id", istek, cevap);
    const tel::JsonDeger hata = kok.uye("error");
    const tel::JsonDeger sonuc = kok.uye("result");
    const bool hataVar = hata.gecerli() && !hata.bosMu();
    if (hataVar == sonuc.gecerli())
        ihlal("answer has neither or both of result and error", istek, cevap);
    if (hataVar) {
        if (!hata.uye("class").metinMi() || !hata.uye("message").metinMi())
            ihlal("error without class or message", istek, cevap);
        return;
    }
    if (!id.tamsayiMi())
        ihlal("result without id", istek, cevap);
    try {
        tel::Cevap c;
        tel::cevapOku(b, id.int64(tel::kProtokolHatasi, "id"), c);
        if (c.sonuc.nesneMi() && c.sonuc.uye("columns").gecerli())
            c.sonuc.tablo(tel::kProtokolHatasi);
    } catch (const UzakHata&) {
        ihlal("the client cannot read the answer", istek, cevap);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy)
{
    if (boy < 1)
        return 0;
    Ortam& o = ortam();
    const int kim = veri[0] % kKisiSayisi;
    const Kisi& k = o.kisiler[size_t(kim)];
    const bool bayi = !k.anahtar.isEmpty() && k.tip != 1 && k.tip != 2;
    const int baskaCari = k.carino == 2 ? 1 : 2;
    QByteArray govde =
        yerlestir(QByteArray(reinterpret_cast<const char*>(veri) + 1, qsizetype(boy - 1)), k, baskaCari, o);
    // What the input itself says may come back in the answer (an unknown method's name).
    const QByteArray girdi = govde;
    if (!k.anahtar.isEmpty() && govde.startsWith('{'))
        govde.insert(1, "\"session\":\"" + k.anahtar.toUtf8() + "\",");

    const int oncekiDegisim = sqlite3_total_changes(o.ham);
    bool kapat = false;
    rpc::IstekOrtami istekOrtami;
    istekOrtami.karsiAdres = QStringLiteral("127.0.0.1");
    o.sonMetot.clear();
    const double bas = islemciSuresi();
    const QByteArray cevap = o.dagitici.isle(govde.constData(), size_t(govde.size()), o.belge, o.kaynak.get(),
                                             tel::kVarsayilanCerceveSiniri, kapat, &istekOrtami);
    const double sure = islemciSuresi() - bas;
    if (!o.sonMetot.isEmpty())
        o.sureler[o.sonMetot] += sure;
    if (sure > kSureSiniriSn && govde.size() <= qsizetype(kIstekSiniri))
        ihlal("request took too long", govde, QByteArray::number(sure) + " s CPU");
    if (o.kaynak->vt.islemde())
        ihlal("a transaction was left open", govde, cevap);

    cevabiDenetle(o.cevapBelgesi, govde, cevap);
    for (const QByteArray& g : std::as_const(o.gizliler))
        if (cevap.contains(g) && !girdi.contains(g))
            ihlal("answer carries a password hash or a session token", govde, cevap);
    if (bayi) {
        for (auto it = o.hesabaOzel.cbegin(); it != o.hesabaOzel.cend(); ++it) {
            if (it.key() == k.carino || it.key() == -k.sirano)
                continue;
            for (const QByteArray& m : it.value())
                if (cevap.contains(m) && !girdi.contains(m))
                    ihlal("a dealer's answer carries another account's or user's record", govde, cevap);
        }
    }

    if (sqlite3_total_changes(o.ham) != oncekiDegisim) {
        if (bayi) {
            const QMap<int, HesapOzeti> simdi = o.hesapOzetleri();
            for (auto it = simdi.cbegin(); it != simdi.cend(); ++it)
                if (it.key() != k.carino && o.temizOzet.value(it.key()) != it.value())
                    ihlal("a dealer's request changed a row of another account", govde, cevap);
            for (auto it = o.temizOzet.cbegin(); it != o.temizOzet.cend(); ++it)
                if (it.key() != k.carino && !simdi.contains(it.key()))
                    ihlal("a dealer's request removed every row of another account", govde, cevap);
        }
        // Without a session, nothing of any account changes but a new session of a sign-in.
        if (k.anahtar.isEmpty() && o.hesapOzetleri(false) != o.temizOturumsuz)
            ihlal("a request without a session changed an account's rows", govde, cevap);
        Ortam::kopyala(o.ham, o.temiz);
        ++o.geriYukleme;
    }
    return 0;
}

namespace
{

// One valid request per method of the catalogue, as the caller it is meant for: staff methods
// by staff of kind 2, the open ones by nobody, the rest by dealer A. Besides, for each method
// with an account or a document among its parameters, dealer A naming another dealer's
// ("<method>-baska"): the requests the authorisation check must turn away.
QMap<QString, QByteArray> tohumlar()
{
    constexpr int kSirano = 777001, kCarino = 777002;
    QMap<QString, QByteArray> t;
    for (const MetotTanimi& m : metotKatalogu()) {
        const is::YetkiKurali* kural = is::yetkiKurali(m.ad);
        const auto ad = QString::fromUtf8(m.ad.data(), qsizetype(m.ad.size()));
        char kim = 0;
        if (kural && kural->kim == is::Kim::Herkes)
            kim = 4;
        else if (kural && kural->kim != is::Kim::Oturumlu)
            kim = 3;
        bool baskasininVar = false;
        auto yaz = [&](bool baska) {
            JsonYazici y;
            tel::istekBasla(y, 1, ad);
            for (int i = 0; i < int(m.girdiler.size()); ++i) {
                const ParametreTanimi& p = m.girdiler[size_t(i)];
                is::Ne ne = is::Ne::Kayit;
                bool denetimli = false;
                if (kural)
                    for (const is::Denetim& d : kural->denetimler)
                        if (d.parametre == i) {
                            ne = d.ne;
                            denetimli = true;
                        }
                switch (p.tur) {
                case DegerTuru::Nesne: {
                    TSonucBilgisi b;
                    b.setSirano(kSirano);
                    b.setCARINO(kCarino);
                    b.setBILGISAYARID(QStringLiteral("@I"));
                    y.kayit(b);
                    break;
                }
                case DegerTuru::Integer:
                case DegerTuru::Int64: {
                    QByteArray deger = "1";
                    if (denetimli) {
                        if (ne == is::Ne::Cari || ne == is::Ne::CariYaDaSifir) {
                            deger = baska ? "@B" : "@C";
                            baskasininVar = true;
                        } else if (ne == is::Ne::Kullanici)
                            deger = "@S";
                        else if (ne == is::Ne::KullaniciTipi)
                            deger = "0";
                        for (int b = 0; b < kBelgeTuru; ++b)
                            if (ne == kBelgeler[b]) {
                                deger = (baska ? "@E" : "@D") + QByteArray::number(b);
                                baskasininVar = true;
                            }
                    }
                    y.ham(deger.toStdString());
                    break;
                }
                case DegerTuru::Double:
                    y.ondalik(1.5);
                    break;
                case DegerTuru::Boolean:
                    y.mantiksal(true);
                    break;
                case DegerTuru::String:
                    y.metin(denetimli && ne == is::Ne::Istasyon ? QStringLiteral("@I") : QStringLiteral("A1"));
                    break;
                case DegerTuru::Akis:
                    y.metin(QStringLiteral("QTE7MQ=="));
                    break;
                default:
                    y.bos();
                    break;
                }
            }
            tel::istekBitir(y);
            QByteArray govde = y.al();
            govde.replace(QByteArray::number(kSirano), "@S");
            govde.replace(QByteArray::number(kCarino), "@C");
            return govde;
        };
        t.insert(ad, QByteArray(1, kim) + yaz(false));
        if (baskasininVar)
            t.insert(ad + QStringLiteral("-baska"), QByteArray(1, 0) + yaz(true));
    }
    return t;
}

QByteArray sozlukSatiri(const QByteArray& s)
{
    QByteArray k;
    for (const char c : s) {
        if (c == '"' || c == '\\')
            k += '\\';
        k += c;
    }
    return "\"" + k + "\"\n";
}

// Method names, member names, record fields and values of each parameter kind.
QByteArray sozluk()
{
    QByteArray s = "# Generated by fuzz_istek (ZELVAR_FUZZ_TOHUM); do not edit.\n";
    for (const MetotTanimi& m : metotKatalogu())
        s += sozlukSatiri("\"" + tel::kMetotOnEki.toUtf8() + QByteArray(m.ad.data(), qsizetype(m.ad.size())) + "\"");
    for (const char* u : {"\"id\":", "\"method\":", "\"params\":", "\"session\":", "\"type\":", "\"id\":null"})
        s += sozlukSatiri(u);
    JsonYazici y;
    y.kayit(TSonucBilgisi());
    const QByteArray kayit = y.al();
    for (qsizetype i = kayit.indexOf("\"F"); i >= 0; i = kayit.indexOf("\"F", i + 1)) {
        const qsizetype son = kayit.indexOf('"', i + 1);
        s += sozlukSatiri(kayit.mid(i, son - i + 1) + ":");
    }
    for (const char* d :
         {"0", "-1", "2147483647", "-2147483648", "2147483648", "9007199254740993", "1e308", "-0.0", "1.5", "true",
          "false", "null", "\"\"", "{}", "[]", "\"QTE7MQ==\"", "\"\\u0000\"", "\"\\ud800\""})
        s += sozlukSatiri(d);
    for (const char* d : {"@S", "@C", "@I", "@B", "@D0", "@D1", "@D2", "@D3", "@D4", "@E0", "@E1", "@E2", "@E3", "@E4"})
        s += sozlukSatiri(d);
    return s;
}

int tohumlariYaz(const QString& klasor)
{
    QDir().mkpath(klasor + QStringLiteral("/corpus-istek"));
    const auto t = tohumlar();
    for (auto it = t.cbegin(); it != t.cend(); ++it) {
        QFile f(klasor + QStringLiteral("/corpus-istek/") + it.key());
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
            return 1;
    }
    QFile f(klasor + QStringLiteral("/istek.dict"));
    return f.open(QIODevice::WriteOnly) && f.write(sozluk()) >= 0 ? 0 : 1;
}

int tohumlariDenetle(const QString& klasor)
{
    int fark = 0;
    auto oku = [](const QString& yol) {
        QFile f(yol);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto t = tohumlar();
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        if (oku(klasor + QStringLiteral("/corpus-istek/") + it.key()) != it.value()) {
            std::fprintf(stderr, "seed out of date: corpus-istek/%s\n", qPrintable(it.key()));
            ++fark;
        }
    const QStringList varolan = QDir(klasor + QStringLiteral("/corpus-istek")).entryList(QDir::Files);
    for (const QString& ad : varolan)
        if (!t.contains(ad)) {
            std::fprintf(stderr, "seed of no method: corpus-istek/%s\n", qPrintable(ad));
            ++fark;
        }
    if (oku(klasor + QStringLiteral("/istek.dict")) != sozluk()) {
        std::fprintf(stderr, "dictionary out of date: istek.dict\n");
        ++fark;
    }
    if (fark)
        std::fprintf(stderr, "rewrite them with: ZELVAR_FUZZ_TOHUM=fuzz build-core/bin/fuzz_istek\n");
    return fark ? 1 : 0;
}

void raporYaz()
{
    Ortam& o = ortam();
    klasoruSil();
    QStringList eksik;
    for (const MetotTanimi& m : metotKatalogu()) {
        const auto ad = QString::fromUtf8(m.ad.data(), qsizetype(m.ad.size()));
        if (!o.ulasilan.contains(ad))
            eksik << ad;
    }
    const qsizetype hepsi = qsizetype(metotKatalogu().size());
    std::fprintf(stderr, "fuzz_istek: %lld inputs wrote to the database\n", static_cast<long long>(o.geriYukleme));
    std::fprintf(stderr, "fuzz_istek: handlers reached %lld of %lld%s%s\n",
                 static_cast<long long>(hepsi - eksik.size()), static_cast<long long>(hepsi),
                 eksik.isEmpty() ? "" : "; not reached: ", qPrintable(eksik.join(QLatin1Char(' '))));
    const QByteArray yol = qgetenv("ZELVAR_FUZZ_RAPOR");
    if (yol.isEmpty())
        return;
    QFile f(QString::fromLocal8Bit(yol));
    if (!f.open(QIODevice::WriteOnly))
        return;
    for (auto it = o.ulasilan.cbegin(); it != o.ulasilan.cend(); ++it)
        f.write(it.key().toUtf8() + ' ' + QByteArray::number(it.value()) + ' ' +
                QByteArray::number(o.sureler.value(it.key()) * 1000 / double(it.value()), 'f', 2) + " ms\n");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const QByteArray k = qgetenv("ZELVAR_FUZZ_TOHUM"); !k.isEmpty())
        std::exit(tohumlariYaz(QString::fromLocal8Bit(k)));
    if (const QByteArray k = qgetenv("ZELVAR_FUZZ_TOHUM_DENETLE"); !k.isEmpty())
        std::exit(tohumlariDenetle(QString::fromLocal8Bit(k)));
    ortam();
    std::atexit(raporYaz);
    return 0;
}
