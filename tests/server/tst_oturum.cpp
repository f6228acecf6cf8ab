// Sign-in and sessions on the reference server: the answer to a wrong sign-in never says what
// was wrong, a session record that names another user is refused, sessions end when unused for
// long, when the password changes, the user is made inactive or the workstation moves, only
// hashes are stored, and failed sign-ins are braked per workstation and per address.

#include "yardim_istemci.h"

#include "is/girisfreni.h"
#include "is/isler.h"
#include "jsonyazici.h"
#include "proxim.h"
#include "rpc/dagitici.h"
#include "tel.h"
#include "testgirisi.h"
#include "testsunucusu.h"
#include "testveritabani.h"
#include "veri/demoveri.h"
#include "veri/parola.h"
#include "veri/sema.h"
#include "veri/veritabani.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace zelvar;

namespace
{

// A raw sign-in, the answer without its id.
QJsonObject girisCevabi(quint16 port, const QString& id, const QString& ad, const QString& sifre)
{
    auto b = baglanti(port);
    JsonYazici y;
    tel::istekBasla(y, 1, u"OturumAc");
    y.metin(id);
    y.metin(ad);
    y.metin(sifre);
    tel::istekBitir(y);
    QJsonObject o = QJsonDocument::fromJson(b->istekGonder(y.veri())).object();
    o.remove(QStringLiteral("id"));
    return o;
}

const QJsonObject kReddedildi{{"result", QJsonValue::Null}, {"out", QJsonArray{QString()}}};

// The error class a call ends with; empty when it is answered.
template <typename F> QString hataSinifi(F&& cagri)
{
    try {
        cagri();
    } catch (const UzakHata& h) {
        return h.sinif();
    }
    return {};
}

qint64 simdiMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The suite's database, shared by its servers.
const TestVeritabani* g_vt = nullptr;

// One statement on the server's database; the first column of the first row.
QVariant sql(const QString& veriKlasoru, const QString& sorgu)
{
    QVariant sonuc;
    {
        QSqlDatabase db = g_vt->ac(veriKlasoru, QStringLiteral("oturum-testi"));
        QSqlQuery q(db);
        if (!q.exec(sorgu))
            qWarning("%s", qPrintable(sorgu));
        if (q.next())
            sonuc = q.value(0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("oturum-testi"));
    return sonuc;
}

} // namespace

class TstOturum : public QObject
{
    Q_OBJECT

    TestVeritabani m_vt; // outlives the servers
    std::unique_ptr<TestSunucusu> m_sunucu;

    quint16 port() const { return m_sunucu->rpcPort(); }

    // A user of its own for a test that spoils its sessions.
    std::unique_ptr<Baglanti> yeniOturum(const QString& id, const QString& ad, TSonucBilgisi* kayit = nullptr)
    {
        if (!m_sunucu->kaydet(id, ad, QStringLiteral("PAROLA"), 0, 7))
            qFatal("%s", qPrintable(m_sunucu->hata()));
        auto b = baglanti(port());
        const TSonucBilgisi k = testGirisi(*b, id, ad, QStringLiteral("PAROLA"));
        if (kayit)
            *kayit = k;
        return b;
    }

private Q_SLOTS:
    void initTestCase()
    {
        g_vt = &m_vt;
        m_sunucu = std::make_unique<TestSunucusu>(
            200,
            QMap<QString, QString>{{QStringLiteral("security/login-hold-max-ms"), QStringLiteral("0")},
                                   {QStringLiteral("security/login-free-failures"), QStringLiteral("1000")},
                                   {QStringLiteral("security/login-free-failures-address"), QStringLiteral("1000")}},
            m_vt.sunucuArgumanlari());
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        QVERIFY(m_sunucu->kaydet(QStringLiteral("OTURUM-A"), QStringLiteral("AYŞE"), QStringLiteral("GİZLİ1"), 0, 5));
        QVERIFY(m_sunucu->kaydet(QStringLiteral("OTURUM-B"), QStringLiteral("BEKİR"), QStringLiteral("SIR2"), 0, 6));
    }

    // Whatever is wrong, the answer is the same: no record, no session.
    void yanlisGirisHepAyniCevap_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::newRow("yanlış şifre") << "OTURUM-A"
                                      << "AYŞE"
                                      << "GİZLİ2";
        QTest::newRow("boş şifre") << "OTURUM-A"
                                   << "AYŞE" << QString();
        QTest::newRow("küçük harfli şifre") << "OTURUM-A"
                                            << "AYŞE"
                                            << "gizli1";
        QTest::newRow("yanlış ad") << "OTURUM-A"
                                   << "AYSE"
                                   << "GİZLİ1";
        QTest::newRow("boş ad ve şifre") << "OTURUM-A" << QString() << QString();
        QTest::newRow("başkasının istasyonu") << "OTURUM-B"
                                              << "AYŞE"
                                              << "GİZLİ1";
        QTest::newRow("başkasının şifresi") << "OTURUM-A"
                                            << "AYŞE"
                                            << "SIR2";
        QTest::newRow("bilinmeyen istasyon") << "YOK-ISTASYON"
                                             << "AYŞE"
                                             << "GİZLİ1";
    }

    void yanlisGirisHepAyniCevap()
    {
        QFETCH(QString, id);
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QCOMPARE(girisCevabi(port(), id, ad, sifre), kReddedildi);
        // The right one opens a session and sends no password back.
        const QJsonObject dogru =
            girisCevabi(port(), QStringLiteral("OTURUM-A"), QStringLiteral("AYŞE"), QStringLiteral("GİZLİ1"));
        QCOMPARE(dogru.value(QStringLiteral("out")).toArray().at(0).toString().size(), 43);
        const QJsonObject alanlar =
            dogru.value(QStringLiteral("result")).toObject().value(QStringLiteral("fields")).toObject();
        QCOMPARE(alanlar.value(QStringLiteral("FADI")).toString(), QStringLiteral("AYŞE"));
        QCOMPARE(alanlar.value(QStringLiteral("FSIFRE")).toString(), QString());
    }

    // The session record may only name the session's user; a dealer's names its own account.
    void sahteKullaniciNumarasi()
    {
        auto b = baglanti(port());
        const TSonucBilgisi ayse =
            testGirisi(*b, QStringLiteral("OTURUM-A"), QStringLiteral("AYŞE"), QStringLiteral("GİZLİ1"));
        TServerMethods1Client p(*b);
        QCOMPARE(hataSinifi([&] { p.StokAraGetir(QStringLiteral("FREN"), kopyasi(ayse)); }), QString());

        TSonucBilgisi sahte = ayse;
        for (int sirano : {ayse.Sirano() - 1, ayse.Sirano() + 1, 1, 0}) {
            sahte.setSirano(sirano);
            QCOMPARE(hataSinifi([&] { p.StokAraGetir(QStringLiteral("FREN"), kopyasi(sahte)); }), tel::kSunucuHatasi);
            QCOMPARE(hataSinifi([&] { p.SepetHepsiniSil(kopyasi(sahte)); }), tel::kSunucuHatasi);
            QCOMPARE(hataSinifi([&] { p.CariAra(kopyasi(sahte), QString()); }), tel::kSunucuHatasi);
        }
        TSonucBilgisi baskaCari = ayse;
        baskaCari.setCARINO(6);
        QCOMPARE(hataSinifi([&] { p.StokAraGetir(QStringLiteral("FREN"), kopyasi(baskaCari)); }), tel::kSunucuHatasi);
        // A staff kind written into the record changes nothing.
        TSonucBilgisi personelGibi = ayse;
        personelGibi.setMusteriTipi(2);
        QCOMPARE(hataSinifi([&] { p.CariAra(kopyasi(personelGibi), QString()); }), tel::kSunucuHatasi);
        QCOMPARE(hataSinifi([&] { p.SepetVer2(6); }), tel::kSunucuHatasi);
        // The account card of another workstation gives this session's own.
        QCOMPARE(p.MobilCariBilgisiGetir(0, QStringLiteral("OTURUM-B"))->CARINO(), 5);
    }

    // No session, one made up, one changed by a character: each is refused as no session.
    void gecersizAnahtarlar_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("yok") << QString();
        QTest::newRow("uydurma") << QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
        QTest::newRow("kısa") << QStringLiteral("abc");
        QTest::newRow("SQL") << QStringLiteral("' OR 1=1 --");
        QTest::newRow("bir harfi değişmiş") << QStringLiteral("!");
    }

    void gecersizAnahtarlar()
    {
        QFETCH(QString, anahtar);
        auto b = baglanti(port());
        const TSonucBilgisi ayse =
            testGirisi(*b, QStringLiteral("OTURUM-A"), QStringLiteral("AYŞE"), QStringLiteral("GİZLİ1"));
        if (anahtar == QLatin1String("!")) {
            anahtar = b->oturum();
            anahtar[5] = anahtar[5] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        }
        b->setOturum(anahtar);
        TServerMethods1Client p(*b);
        QCOMPARE(hataSinifi([&] { p.StokAraGetir(QStringLiteral("FREN"), kopyasi(ayse)); }), tel::kOturumHatasi);
        QCOMPARE(hataSinifi([&] { p.SepetVer2(5); }), tel::kOturumHatasi);
        QCOMPARE(hataSinifi([&] { p.KayanYaziGetir(); }), tel::kOturumHatasi);
        // What sign-in needs stays open.
        QVERIFY(p.BuyukGetir(QStringLiteral("OTURUM-A"))->Varmi());
    }

    // 12 hours without use end a session; a use inside them keeps it alive.
    void kullanilmayanOturumBiter()
    {
        auto eski = yeniOturum(QStringLiteral("SURE-1"), QStringLiteral("SURECI1"));
        auto yeni = yeniOturum(QStringLiteral("SURE-2"), QStringLiteral("SURECI2"));
        const auto ozet = [](const QString& a) {
            return QString::fromLatin1(QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256).toHex());
        };
        const qint64 saat = 3600 * 1000;
        sql(m_sunucu->veriKlasoru(), QStringLiteral("UPDATE oturum SET son_kullanim = %1 WHERE anahtar = '%2'")
                                         .arg(simdiMs() - 13 * saat)
                                         .arg(ozet(eski->oturum())));
        sql(m_sunucu->veriKlasoru(), QStringLiteral("UPDATE oturum SET son_kullanim = %1 WHERE anahtar = '%2'")
                                         .arg(simdiMs() - 11 * saat)
                                         .arg(ozet(yeni->oturum())));
        TServerMethods1Client pe(*eski);
        QCOMPARE(hataSinifi([&] { pe.SepetVer2(7); }), tel::kOturumHatasi);
        QCOMPARE(sql(m_sunucu->veriKlasoru(),
                     QStringLiteral("SELECT COUNT(*) FROM oturum WHERE anahtar = '%1'").arg(ozet(eski->oturum())))
                     .toInt(),
                 0);
        TServerMethods1Client py(*yeni);
        QCOMPARE(hataSinifi([&] { py.SepetVer2(7); }), QString());
        const qint64 son =
            sql(m_sunucu->veriKlasoru(),
                QStringLiteral("SELECT son_kullanim FROM oturum WHERE anahtar = '%1'").arg(ozet(yeni->oturum())))
                .toLongLong();
        QVERIFY(son > simdiMs() - saat);
    }

    // A session ends after its lifetime (24 hours) however busy it is, and at once when the
    // program signs out; both are logged.
    void omurVeOturumKapatma()
    {
        auto omurlu = yeniOturum(QStringLiteral("OMUR-1"), QStringLiteral("OMURCU1"));
        auto kapanan = yeniOturum(QStringLiteral("OMUR-2"), QStringLiteral("OMURCU2"));
        const QString ozet = QString::fromLatin1(
            QCryptographicHash::hash(omurlu->oturum().toUtf8(), QCryptographicHash::Sha256).toHex());
        sql(m_sunucu->veriKlasoru(), QStringLiteral("UPDATE oturum SET acilis = %1, son_kullanim = %2 "
                                                    "WHERE anahtar = '%3'")
                                         .arg(simdiMs() - 25 * 3600 * 1000)
                                         .arg(simdiMs())
                                         .arg(ozet));
        TServerMethods1Client po(*omurlu);
        QCOMPARE(hataSinifi([&] { po.SepetVer2(7); }), tel::kOturumHatasi);

        TServerMethods1Client pk(*kapanan);
        QCOMPARE(hataSinifi([&] { pk.SepetVer2(7); }), QString());
        QCOMPARE(pk.OturumKapat(), 1);
        QCOMPARE(hataSinifi([&] { pk.SepetVer2(7); }), tel::kOturumHatasi);
        QCOMPARE(hataSinifi([&] { pk.OturumKapat(); }), tel::kOturumHatasi);

        const QString gunluk = m_sunucu->gunluk();
        QVERIFY2(gunluk.contains(QStringLiteral("event=session-end outcome=expired user=\"OMURCU1\" "
                                                "workstation=\"OMUR-1\" address=127.0.0.1")),
                 qPrintable(gunluk.right(2000)));
        QVERIFY(gunluk.contains(QStringLiteral("event=session-end outcome=sign-out user=\"OMURCU2\"")));
        QVERIFY(gunluk.contains(QStringLiteral("event=sign-in outcome=ok user=\"OMURCU2\" workstation=\"OMUR-2\"")));
    }

    // Sign-ins, refusals and a name meant to forge a line: one line each, the name escaped.
    void guvenlikGunlugu()
    {
        girisCevabi(port(), QStringLiteral("OTURUM-A"), QStringLiteral("AYŞE\nzelvarb2b-server: security sahte"),
                    QStringLiteral("YANLIS"));
        auto b = baglanti(port());
        const TSonucBilgisi k =
            testGirisi(*b, QStringLiteral("OTURUM-A"), QStringLiteral("AYŞE"), QStringLiteral("GİZLİ1"));
        TServerMethods1Client p(*b);
        QCOMPARE(hataSinifi([&] { p.SepetVer2(6); }), tel::kSunucuHatasi); // another dealer's basket
        const QStringList satirlar = m_sunucu->gunluk().split(QLatin1Char('\n'));
        const QStringList guvenlik = satirlar.filter(QStringLiteral("zelvarb2b-server: security "));
        QVERIFY(!guvenlik
                     .filter(QStringLiteral("event=sign-in outcome=refused user=\"AYŞE\\x0azelvarb2b-server: "
                                            "security sahte\" workstation=\"OTURUM-A\""))
                     .isEmpty());
        QVERIFY(satirlar.filter(QRegularExpression(QStringLiteral("^zelvarb2b-server: security sahte"))).isEmpty());
        QVERIFY(!guvenlik
                     .filter(QStringLiteral("event=refused outcome=not-allowed user=\"AYŞE\" "
                                            "workstation=\"OTURUM-A\" address=127.0.0.1 detail=\"SepetVer2"))
                     .isEmpty());
        for (const QString& s : guvenlik)
            QVERIFY2(QRegularExpression(QStringLiteral("^zelvarb2b-server: security time=\\d{4}-\\d\\d-\\d\\dT"
                                                       "\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z event=\\S+ outcome=\\S+ "))
                         .match(s)
                         .hasMatch(),
                     qPrintable(s));
    }

    // Someone who knows a workstation's identifier sends a wrong password every 30 s from
    // ever new addresses, for 20 minutes. Its user, from the office, is refused at most for the
    // short bound of the workstation (2 s) and gets in on trying again. The clock is the test's.
    void kilitlenmeSenaryosu()
    {
        // Every attempt is a written transaction: in memory's file system where there is one.
        QTemporaryDir klasor(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/zelvar-kilit-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/zelvar-kilit-XXXXXX"));
        veri::VeritabaniAyari a;
        a.dosya = klasor.filePath(QStringLiteral("kilit.db"));
        {
            veri::Veritabani vt(a, QStringLiteral("kilit-kur"));
            veri::semaKur(vt);
            // One salesperson, one account, one user on one workstation.
            veri::Sorgu(vt, QStringLiteral("INSERT INTO satici (saticino, adi) VALUES (1, 'S')")).calistir();
            veri::Sorgu(
                vt, QStringLiteral("INSERT INTO cari (carino, carikod, cariadi, saticino) VALUES (1, 'C1', 'C', 1)"))
                .calistir();
            veri::YazmaIslemi islem(vt);
            veri::istasyonKaydet(vt, QStringLiteral("DEMO-BAYI-0"), QStringLiteral("ORHAN"), QStringLiteral("ZV1000"),
                                 0, 1);
            islem.onayla();
        }
        qint64 t = 2'000'000'000'000;
        is::IsAyarlari ayar;
        ayar.saat = [&t] { return t; };
        is::IsKaynagi kaynak(a, QStringLiteral("kilit"), ayar);
        rpc::Dagitici d;
        is::isleriKaydet(d);
        tel::JsonBelge belge;
        auto giris = [&](const QString& adres, const QString& sifre, int& bekletMs) {
            JsonYazici y;
            tel::istekBasla(y, 1, u"OturumAc");
            y.metin(QStringLiteral("DEMO-BAYI-0"));
            y.metin(QStringLiteral("ORHAN"));
            y.metin(sifre);
            tel::istekBitir(y);
            const QByteArray govde = y.veri();
            rpc::IstekOrtami ortam;
            ortam.karsiAdres = adres;
            bool kapat = false;
            const QByteArray cevap =
                d.isle(govde.constData(), size_t(govde.size()), belge, &kaynak, 64 * 1024 * 1024, kapat, &ortam);
            bekletMs = ortam.bekletMs;
            return !QJsonDocument::fromJson(cevap)
                        .object()
                        .value(QStringLiteral("out"))
                        .toArray()
                        .at(0)
                        .toString()
                        .isEmpty();
        };
        int enUzun = 0;
        int reddedilen = 0;
        for (int i = 0; i < 40; ++i) {
            int bekle = 0;
            QVERIFY(!giris(QStringLiteral("198.51.100.%1").arg(i + 1), QStringLiteral("YANLIS"), bekle));
            t += 1000;
            if (i % 5 == 4) {
                // The user, a second after a failure of someone else's.
                if (!giris(QStringLiteral("192.0.2.10"), QStringLiteral("ZV1000"), bekle)) {
                    ++reddedilen;
                    enUzun = std::max(enUzun, bekle);
                    t += bekle + 1; // tries again once the answer came
                    QVERIFY2(giris(QStringLiteral("192.0.2.10"), QStringLiteral("ZV1000"), bekle),
                             qPrintable(QString::number(i)));
                }
            }
            t += 29000;
        }
        QVERIFY2(enUzun <= 2000, qPrintable(QStringLiteral("%1 ms, %2 kez").arg(enUzun).arg(reddedilen)));
        // The attacker's own address still meets the full brake.
        int bekle = 0;
        for (int i = 0; i < 6; ++i) {
            giris(QStringLiteral("203.0.113.9"), QStringLiteral("YANLIS"), bekle);
            t += bekle + 1;
        }
        QVERIFY(bekle > 2000);
    }

    // A session ends at once when its user's password changes, the user is made inactive or
    // the workstation is given to someone else.
    void oturumIptalEdilir_data()
    {
        QTest::addColumn<QString>("ne");
        QTest::newRow("şifre değişti") << "sifre";
        QTest::newRow("pasif yapıldı") << "pasif";
        QTest::newRow("istasyon başkasına verildi") << "istasyon";
    }

    void oturumIptalEdilir()
    {
        QFETCH(QString, ne);
        const QString id = QStringLiteral("IPTAL-") + ne.toUpper();
        const QString ad = QStringLiteral("IPTAL") + ne.toUpper();
        TSonucBilgisi kayit;
        auto b = yeniOturum(id, ad, &kayit);
        auto ikinci = baglanti(port());
        QVERIFY(!testGirisi(*ikinci, id, ad, QStringLiteral("PAROLA")).ADI().isEmpty());
        TServerMethods1Client p(*b);
        QCOMPARE(hataSinifi([&] { p.SepetVer2(7); }), QString());
        if (ne == QLatin1String("sifre"))
            QVERIFY(m_sunucu->kaydet(id, ad, QStringLiteral("YENI"), 0, 7));
        else if (ne == QLatin1String("pasif"))
            sql(m_sunucu->veriKlasoru(), QStringLiteral("UPDATE kullanici SET aktif = 0 WHERE adi = '%1'").arg(ad));
        else
            QVERIFY(m_sunucu->kaydet(id, QStringLiteral("BASKASI") + ne.toUpper(), QStringLiteral("X"), 0, 7));
        for (Baglanti* c : {b.get(), ikinci.get()}) {
            TServerMethods1Client q(*c);
            QCOMPARE(hataSinifi([&] { q.SepetVer2(7); }), tel::kOturumHatasi);
            QCOMPARE(hataSinifi([&] { q.StokAraGetir(QStringLiteral("FREN"), kopyasi(kayit)); }), tel::kOturumHatasi);
        }
        // Made active again, the old sessions stay ended.
        if (ne == QLatin1String("pasif")) {
            sql(m_sunucu->veriKlasoru(), QStringLiteral("UPDATE kullanici SET aktif = 1 WHERE adi = '%1'").arg(ad));
            QCOMPARE(hataSinifi([&] { p.SepetVer2(7); }), tel::kOturumHatasi);
        }
    }

    // The database holds the hash of a token and of a password, neither in clear.
    void yalnizOzetlerSaklanir()
    {
        auto b = baglanti(port());
        testGirisi(*b, QStringLiteral("OTURUM-A"), QStringLiteral("AYŞE"), QStringLiteral("GİZLİ1"));
        const QString anahtar = b->oturum();
        const QString ozet =
            QString::fromLatin1(QCryptographicHash::hash(anahtar.toUtf8(), QCryptographicHash::Sha256).toHex());
        const QString klasor = m_sunucu->veriKlasoru();
        QCOMPARE(sql(klasor, QStringLiteral("SELECT COUNT(*) FROM oturum WHERE anahtar = '%1'").arg(ozet)).toInt(), 1);
        QCOMPARE(sql(klasor, QStringLiteral("SELECT COUNT(*) FROM oturum WHERE anahtar = '%1'").arg(anahtar)).toInt(),
                 0);
        const QString sifre = sql(klasor, QStringLiteral("SELECT sifre FROM kullanici WHERE adi = 'AYŞE'")).toString();
        QVERIFY2(sifre.startsWith(QStringLiteral("$argon2id$")), qPrintable(sifre));
        QVERIFY(veri::parolaDogrumu(sifre, QStringLiteral("GİZLİ1")));
        QVERIFY(!veri::parolaDogrumu(sifre, QStringLiteral("gizli1")));
        QCOMPARE(
            sql(klasor, QStringLiteral("SELECT COUNT(*) FROM kullanici WHERE sifre NOT LIKE '$argon2id$%'")).toInt(),
            0);
    }

    // The brake's waits: free failures first, then doubling from the first wait to the bound.
    void frenSuresi_data()
    {
        QTest::addColumn<int>("hata");
        QTest::addColumn<int>("serbest");
        QTest::addColumn<qint64>("kilit");
        QTest::newRow("serbest") << 3 << 3 << qint64(0);
        QTest::newRow("ilk kilit") << 4 << 3 << qint64(1000);
        QTest::newRow("iki katı") << 5 << 3 << qint64(2000);
        QTest::newRow("beşinci") << 8 << 3 << qint64(16000);
        QTest::newRow("sınırda") << 9 << 3 << qint64(30000);
        QTest::newRow("çok hata") << 500 << 3 << qint64(30000);
        QTest::newRow("serbestsiz") << 1 << 0 << qint64(1000);
    }

    void frenSuresi()
    {
        QFETCH(int, hata);
        QFETCH(int, serbest);
        QFETCH(qint64, kilit);
        QCOMPARE(is::GirisFreni::kilitSuresi(hata, serbest, is::GuvenlikAyarlari{}), kilit);
    }

    // The brake's count on a database of its own, with a clock of the test's own.
    void frenSayaci()
    {
        QTemporaryDir klasor;
        veri::VeritabaniAyari a;
        a.dosya = klasor.filePath(QStringLiteral("fren.db"));
        veri::Veritabani vt(a, QStringLiteral("fren"));
        veri::semaKur(vt);
        is::GuvenlikAyarlari g;
        g.serbestIstasyon = 2;
        g.serbestAdres = 4;
        is::GirisFreni fren(vt, g);
        const QString ist = is::GirisFreni::istasyonAnahtari(QStringLiteral("ID"));
        const QString ist2 = is::GirisFreni::istasyonAnahtari(QStringLiteral("ID2"));
        const QString adr = is::GirisFreni::adresAnahtari(QStringLiteral("10.0.0.1"));
        qint64 t = 1'000'000'000;
        auto dene = [&](const QString& i) { return fren.basla({{i, g.serbestIstasyon}, {adr, g.serbestAdres}}, t); };

        // Two free failures, then a wait of 1 s after the third.
        QCOMPARE(dene(ist).bekleme, 0);
        QCOMPARE(dene(ist).bekleme, 0);
        is::GirisFreni::Deneme d = dene(ist);
        QVERIFY(d.izin);
        QCOMPARE(d.bekleme, 1000);
        // Inside the wait: refused, nothing counted, another workstation goes on.
        t += 400;
        d = dene(ist);
        QVERIFY(!d.izin);
        QCOMPARE(d.bekleme, 600);
        QVERIFY(dene(ist2).izin);
        // After it: the next failure waits twice as long.
        t += 600;
        d = dene(ist);
        QVERIFY(d.izin);
        QCOMPARE(d.bekleme, 2000);
        // The address has had five attempts now (the refused one not counted): locked for all.
        t += 2000;
        d = dene(ist2);
        QVERIFY(d.izin);
        QCOMPARE(d.bekleme, 2000);
        t += 100;
        QVERIFY(!dene(QStringLiteral("istasyon:ID3")).izin);
        // A success of the attempt forgets the workstation's failures and gives the address its
        // attempt back, lock and all.
        t += 2000;
        d = dene(ist);
        QVERIFY(d.izin);
        QCOMPARE(d.bekleme, 4000);
        fren.basarili(ist, adr);
        // The workstation starts again; the address counts on from its sixth attempt.
        QCOMPARE(dene(ist).bekleme, 4000);
        fren.basarili(ist, adr);
        // A quiet hour forgets.
        t += g.unutmaMs + 1;
        for (int i = 0; i < 2; ++i)
            QCOMPARE(dene(ist2).bekleme, 0);
    }

    // The brake through the server: after the free failures even the right password is refused
    // while the workstation or the address is locked, with the answer of a wrong password.
    void frenSunucuda()
    {
        TestSunucusu sunucu(100,
                            {{QStringLiteral("security/login-hold-max-ms"), QStringLiteral("0")},
                             {QStringLiteral("security/login-free-failures"), QStringLiteral("2")},
                             {QStringLiteral("security/login-free-failures-address"), QStringLiteral("6")},
                             {QStringLiteral("security/login-lock-ms"), QStringLiteral("3600000")},
                             {QStringLiteral("security/login-lock-max-ms"), QStringLiteral("3600000")}},
                            m_vt.sunucuArgumanlari());
        QVERIFY2(sunucu.hazir(), qPrintable(sunucu.hata()));
        // On PostgreSQL the suite's servers share one database: start from an empty count.
        sql(sunucu.veriKlasoru(), QStringLiteral("DELETE FROM giris_denemesi"));
        for (int i = 1; i <= 5; ++i)
            QVERIFY(sunucu.kaydet(QStringLiteral("FREN-%1").arg(i), QStringLiteral("FRENCI%1").arg(i),
                                  QStringLiteral("DOGRU"), 0, 3));
        const quint16 p = sunucu.rpcPort();
        auto giris = [p](int i, const char* sifre) {
            return girisCevabi(p, QStringLiteral("FREN-%1").arg(i), QStringLiteral("FRENCI%1").arg(i),
                               QString::fromLatin1(sifre));
        };
        auto acildi = [](const QJsonObject& c) {
            return !c.value(QStringLiteral("out")).toArray().at(0).toString().isEmpty();
        };

        for (int k = 0; k < 3; ++k)
            QCOMPARE(giris(1, "YANLIS"), kReddedildi);
        QCOMPARE(giris(1, "DOGRU"), kReddedildi);
        QVERIFY(acildi(giris(2, "DOGRU")));
        // Failures on other workstations of the same address: past its free ones, all locked.
        QCOMPARE(giris(3, "YANLIS"), kReddedildi);
        QCOMPARE(giris(4, "YANLIS"), kReddedildi);
        QCOMPARE(giris(4, "YANLIS"), kReddedildi);
        QCOMPARE(giris(3, "YANLIS"), kReddedildi);
        QCOMPARE(giris(5, "DOGRU"), kReddedildi);
        QCOMPARE(giris(2, "DOGRU"), kReddedildi);
    }

    // Passwords stored as text before hashing came are hashed on the next start and still
    // sign in.
    void duzParolaIlkBaslangictaOzetlenir()
    {
        QTemporaryDir klasor;
        const QString db = QStringLiteral("sqlite:") + klasor.filePath(QStringLiteral("eski.db"));
        {
            TestSunucusu ilk(100, {}, {QStringLiteral("--db"), db});
            QVERIFY2(ilk.hazir(), qPrintable(ilk.hata()));
            QVERIFY(ilk.durdur());
        }
        {
            QSqlDatabase v = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("eski"));
            v.setDatabaseName(klasor.filePath(QStringLiteral("eski.db")));
            QVERIFY(v.open());
            QSqlQuery q(v);
            QVERIFY(q.exec(QStringLiteral("UPDATE kullanici SET sifre = 'ZV1000' WHERE adi = 'ORHAN'")));
            // A password-change request filed while the outbox kept the password as typed.
            QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO giden_posta (tarih, tur, bilgisayarid, baslik, firmaadi, adres1, adres2, ilce, sehir, "
                "telefon, fax, vd, vn, yetkili, kullaniciadi, sifre, mail, kargoambar, konu) VALUES ('2026-01-01', "
                "'istek', 'DEMO-BAYI-0', 'b', '', '', '', '', '', '', '', '', '', '', 'ORHAN', 'eski7', '', '', '')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("eski"));
        TestSunucusu ikinci(100, {}, {QStringLiteral("--db"), db});
        QVERIFY2(ikinci.hazir(), qPrintable(ikinci.hata()));
        QVERIFY2(ikinci.gunluk().contains(QStringLiteral("2 parola özetlendi")), qPrintable(ikinci.gunluk()));
        const auto posta = ikinci.gidenKutusu();
        QCOMPARE(posta.size(), 1);
        QVERIFY2(posta[0].value(QStringLiteral("sifre")).startsWith(QStringLiteral("$argon2id$")),
                 qPrintable(posta[0].value(QStringLiteral("sifre"))));
        auto b = baglanti(ikinci.rpcPort());
        QCOMPARE(testGirisi(*b, QStringLiteral("DEMO-BAYI-0"), QStringLiteral("ORHAN"), QStringLiteral("ZV1000")).ADI(),
                 QStringLiteral("ORHAN"));
        QVERIFY(!b->oturum().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstOturum)
#include "tst_oturum.moc"
