// The web site of the reference server over HTTP.

#include "platform/imza.h"
#include "testsunucusu.h"
#include "testveritabani.h"
#include "yardim_istemci.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

// Reads the process's resident memory in KiB from the Linux status file, and returns 0 when the
// file cannot be opened or has no VmRSS line. For a line "VmRSS:   12345 kB", dropping the
// six-character label and trimming leaves "12345 kB", and the first space-separated field gives
// 12345.
qint64 bellekKiB(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith("VmRSS:"))
            return satir.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// One finished HTTP answer as the tests need it. uzunluk stays -1 when no Content-Length header
// came, so an empty body with a header of 0 can be told apart from an answer with no length at
// all.
struct Yanit {
    int durum = 0;
    QByteArray tur;
    QByteArray govde;
    qint64 uzunluk = -1;
};

class TstWeb : public QObject
{
    Q_OBJECT

    TestVeritabani m_vt; // outlives the server
    std::unique_ptr<TestSunucusu> m_sunucu;
    // One access manager serves every request of the shared server; bitir schedules each reply for
    // deletion.
    QNetworkAccessManager m_ag;

    QUrl adres(const QString& yol) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_sunucu->webPort()).arg(yol));
    }

    // Waits up to 15 s unless the reply has already finished. If the wait runs out, the fields are
    // read from an unfinished reply, so durum is 0 and every status comparison fails. The reply is
    // handed to deleteLater, so callers must not keep the pointer.
    Yanit bitir(QNetworkReply* r)
    {
        QSignalSpy bitti(r, &QNetworkReply::finished);
        if (!r->isFinished())
            bitti.wait(15000);
        Yanit y;
        y.durum = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        y.tur = r->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        y.uzunluk = r->header(QNetworkRequest::ContentLengthHeader).isValid()
                        ? r->header(QNetworkRequest::ContentLengthHeader).toLongLong()
                        : -1;
        y.govde = r->readAll();
        r->deleteLater();
        return y;
    }

    // A plain GET through bitir.
    Yanit al(const QString& yol) { return bitir(m_ag.get(QNetworkRequest(adres(yol)))); }

    Yanit gonder(const QString& yol, const QUrlQuery& form)
    {
        QNetworkRequest istek(adres(yol));
        istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        // Form encoding as a browser does it: every reserved character escaped, "+" included.
        QByteArray govde;
        // Each name and value is escaped on its own and the pairs are joined with "&". For
        // example, "Oto & Yedek + Parça" goes out as "Oto%20%26%20Yedek%20%2B%20Par%C3%A7a", so
        // neither the "&" nor the "+" can split or change the field.
        for (const auto& [ad, deger] : form.queryItems(QUrl::FullyDecoded))
            govde += (govde.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(ad) + '=' + QUrl::toPercentEncoding(deger);
        return bitir(m_ag.post(istek, govde));
    }

    // Counts the rows of istek_formu on a connection of its own, opened and removed on each call,
    // so it sees what the server has written. It gives -1 when the database will not open or the
    // query fails. The handle is reset before removeDatabase so that no copy still holds the
    // connection while it is removed.
    int istekSayisi()
    {
        QSqlDatabase db = m_vt.ac(m_sunucu->veriKlasoru(), QStringLiteral("web-test"));
        int n = -1;
        if (db.isOpen()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM istek_formu")) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("web-test"));
        return n;
    }

private slots:
    // One server, started here, is shared by every test that does not start its own; its web port
    // must be non-zero for adres to work.
    void initTestCase()
    {
        QVERIFY2(m_vt.hazir(), qPrintable(m_vt.hata()));
        m_sunucu = std::make_unique<TestSunucusu>(200, QMap<QString, QString>{}, m_vt.sunucuArgumanlari());
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        QVERIFY(m_sunucu->webPort() != 0);
    }

    // Both the page and a missing page's 404 come from the same server.
    void anaSayfa()
    {
        const Yanit y = al(QStringLiteral("/"));
        QCOMPARE(y.durum, 200);
        QVERIFY(y.tur.startsWith("text/html"));
        QVERIFY(y.govde.contains("ZELVAR OTOMOTİV"));
        QCOMPARE(al(QStringLiteral("/yok.html")).durum, 404);
    }

    void istekFormu()
    {
        // The id parameter carries markup and kullanici is a single blank. The page must show the
        // id escaped and must never show it raw.
        const Yanit sayfa = al(QStringLiteral("/formmailgonder.aspx?carino=0&kullanici=%20&id=ABC<b>-1"));
        QCOMPARE(sayfa.durum, 200);
        QVERIFY(sayfa.govde.contains("<form"));
        QVERIFY(sayfa.govde.contains("ABC&lt;b&gt;-1"));
        QVERIFY(!sayfa.govde.contains("ABC<b>"));

        const int once = istekSayisi();
        QUrlQuery eksik;
        eksik.addQueryItem(QStringLiteral("firma"), QStringLiteral("Yeni Bayi"));
        // Only firma is sent, so the required fields are missing. The answer must be 400 with the
        // "boş olamaz" message, and no row may be added.
        const Yanit red = gonder(QStringLiteral("/formmailgonder.aspx"), eksik);
        QCOMPARE(red.durum, 400);
        QVERIFY(red.govde.contains("boş olamaz"));
        QCOMPARE(istekSayisi(), once);

        QUrlQuery form;
        form.addQueryItem(QStringLiteral("id"), QStringLiteral("ABC-1"));
        form.addQueryItem(QStringLiteral("firma"), QStringLiteral("Öz Çağrı Oto & Yedek + Parça"));
        form.addQueryItem(QStringLiteral("yetkili"), QStringLiteral("Şule Işık"));
        form.addQueryItem(QStringLiteral("telefon"), QStringLiteral("0 555 000 00 00"));
        form.addQueryItem(QStringLiteral("mail"), QStringLiteral("sule@example.com"));
        // A complete form adds exactly one row, and the confirmation page echoes the Turkish name
        // correctly decoded.
        const Yanit tamam = gonder(QStringLiteral("/formmailgonder.aspx"), form);
        QCOMPARE(tamam.durum, 200);
        QVERIFY(QString::fromUtf8(tamam.govde).contains(QStringLiteral("Şule Işık")));
        QCOMPARE(istekSayisi(), once + 1);

        QSqlDatabase db = m_vt.ac(m_sunucu->veriKlasoru(), QStringLiteral("web-test2"));
        QVERIFY(db.isOpen());
        {
            QSqlQuery q(db);
            // Ordering by sirano descending reads the newest row, the one just written. Its firma
            // must keep "&" and "+" exactly as sent.
            QVERIFY(q.exec(QStringLiteral("SELECT firma, bilgisayarid FROM istek_formu ORDER BY sirano DESC")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("Öz Çağrı Oto & Yedek + Parça"));
            QCOMPARE(q.value(1).toString(), QStringLiteral("ABC-1"));
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("web-test2"));
    }

    void resimler()
    {
        // Part 1 has a picture or not; find one that has.
        int bulunan = 0;
        // Ids 1 to 40 are tried until one answers 200, which must be a JPEG that QImage can load.
        // Each miss along the way must be a 404 with an empty body.
        for (int id = 1; id <= 40 && !bulunan; ++id) {
            const Yanit y = al(QStringLiteral("/resimgoster.ashx?id=%1").arg(id));
            if (y.durum == 200) {
                QCOMPARE(y.tur, QByteArray("image/jpeg"));
                QImage r;
                QVERIFY(r.loadFromData(y.govde, "JPEG"));
                bulunan = id;
            } else {
                QCOMPARE(y.durum, 404);
                QVERIFY(y.govde.isEmpty());
            }
        }
        QVERIFY(bulunan > 0);
        // A zero id, a non-numeric id, no id at all and an id far out of range must all give an
        // empty 404.
        for (const QString& yol :
             {QStringLiteral("/resimgoster.ashx?id=0"), QStringLiteral("/resimgoster.ashx?id=abc"),
              QStringLiteral("/resimgoster.ashx"), QStringLiteral("/resimgoster.ashx?id=99999999")}) {
            const Yanit y = al(yol);
            QCOMPARE(y.durum, 404);
            QVERIFY(y.govde.isEmpty());
        }
    }

    void odemeSayfasi()
    {
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("carino"), QStringLiteral("1234"));
        q.addQueryItem(QStringLiteral("sube"), QStringLiteral("MERKEZ"));
        q.addQueryItem(QStringLiteral("firmasi"), QStringLiteral("<script>alert(1)</script> Çelik & Oğul"));
        q.addQueryItem(QStringLiteral("bakiye"), QStringLiteral("12.345,67"));
        // The query is sent fully encoded, so the markup, the "&" and the comma reach the server
        // as written.
        const Yanit y = al(QStringLiteral("/kelvorkart.html?") + q.toString(QUrl::FullyEncoded));
        QCOMPARE(y.durum, 200);
        const QString sayfa = QString::fromUtf8(y.govde);
        QVERIFY(sayfa.contains(QStringLiteral(">1234<")));
        QVERIFY(sayfa.contains(QStringLiteral("MERKEZ")));
        // The firm name comes back with "<", ">" and "&" escaped. The balance passes through
        // unchanged with " TL" after it.
        QVERIFY(sayfa.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; Çelik &amp; Oğul")));
        QVERIFY(!sayfa.contains(QStringLiteral("<script>")));
        QVERIFY(sayfa.contains(QStringLiteral("12.345,67 TL")));
    }

    void kurulumProgrami()
    {
        const Yanit y = al(QStringLiteral("/exe/ZelvarB2BSetup.exe"));
        QCOMPARE(y.durum, 200);
        // The announced length must match the bytes received. The ".exe" download is a shell
        // script, as its first line shows.
        QCOMPARE(y.uzunluk, y.govde.size());
        QVERIFY(y.govde.startsWith("#!/bin/sh"));
        QTemporaryDir klasor;
        const QString yol = QDir(klasor.path()).filePath(QStringLiteral("ZelvarB2BSetup.exe"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(y.govde);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        // Run from a temporary directory with /silent, the script must exit with 0 and leave its
        // marker file beside itself. The directory and its contents go when klasor leaves scope.
        QCOMPARE(QProcess::execute(yol, {QStringLiteral("/silent")}), 0);
        QVERIFY(QFile::exists(QDir(klasor.path()).filePath(QStringLiteral("ZelvarB2BSetup.kuruldu"))));

        // Its signature beside it, under the key the server printed.
        const Yanit imza = al(QStringLiteral("/exe/ZelvarB2BSetup.exe.sig"));
        QCOMPARE(imza.durum, 200);
        // The server reports its update key in base64; it is decoded here.
        const QByteArray acik = QByteArray::fromBase64(m_sunucu->guncellemeAnahtari().toLatin1());
        // The signature covers the version the server asks for (2 by default), not the bytes alone.
        const QByteArray imzaBayti = QByteArray::fromBase64(imza.govde.trimmed());
        QVERIFY(zelvar::imzaDogrula(zelvar::kurulumImzaVerisi(2, y.govde), imzaBayti, acik));
        // The same bytes paired with version 3, and the bare bytes with no version, must both fail
        // against the same signature.
        QVERIFY(!zelvar::imzaDogrula(zelvar::kurulumImzaVerisi(3, y.govde), imzaBayti, acik));
        QVERIFY(!zelvar::imzaDogrula(y.govde, imzaBayti, acik));
    }

    // A body announced larger than the site takes is refused from its headers: the answer
    // comes while not one byte of the body was sent, and the server's memory does not move.
    void buyukGovdeOkunmadanReddedilir()
    {
        // Memory is measured before the request, to compare with after the refusal.
        const qint64 once = bellekKiB(m_sunucu->pid());
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, m_sunucu->webPort());
        QVERIFY(s.waitForConnected(5000));
        // Only headers are sent. They announce 314572800 bytes (300 × 1024 × 1024, that is 300
        // MiB), and no body byte follows.
        s.write("POST /formmailgonder.aspx HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded"
                "\r\nContent-Length: 314572800\r\n\r\n");
        QVERIFY(s.waitForBytesWritten(5000));
        // Waits for either the first answer bytes or the server closing the connection.
        QTRY_VERIFY_WITH_TIMEOUT(s.bytesAvailable() > 0 || s.state() != QAbstractSocket::ConnectedState, 5000);
        QVERIFY(s.readAll().startsWith("HTTP/1.1 413"));
        QTRY_COMPARE_WITH_TIMEOUT(s.state(), QAbstractSocket::UnconnectedState, 5000);
        // The server's growth must stay under 10 × 1024 KiB, that is 10 MiB, far below the 300 MiB
        // announced.
        QVERIFY(bellekKiB(m_sunucu->pid()) - once < 10 * 1024);
    }

    // Every answer carries the protective headers; over TLS the site asks to be reached over
    // TLS only.
    void koruyucuBasliklar_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("ana sayfa") << QStringLiteral("/");
        QTest::newRow("ödeme") << QStringLiteral("/kelvorkart.html?carino=5&bakiye=12");
        QTest::newRow("form") << QStringLiteral("/formmailgonder.aspx?carino=5");
        QTest::newRow("yok") << QStringLiteral("/yok.html");
    }

    void koruyucuBasliklar()
    {
        QFETCH(QString, yol);
        // The reply is read directly, not through bitir, because the raw headers are needed. The
        // 404 row checks that even an error answer carries the headers.
        QNetworkReply* r = m_ag.get(QNetworkRequest(adres(yol)));
        QSignalSpy bitti(r, &QNetworkReply::finished);
        QVERIFY(r->isFinished() || bitti.wait(15000));
        const QByteArray csp = r->rawHeader("Content-Security-Policy");
        QVERIFY2(csp.contains("frame-ancestors 'none'"), csp.constData());
        QVERIFY(csp.contains("default-src 'none'"));
        QCOMPARE(r->rawHeader("X-Frame-Options"), QByteArray("DENY"));
        QCOMPARE(r->rawHeader("X-Content-Type-Options"), QByteArray("nosniff"));
        QCOMPARE(r->rawHeader("Cache-Control"), QByteArray("no-store"));
        QVERIFY(!r->hasRawHeader("Strict-Transport-Security")); // plain HTTP: meaningless
        r->deleteLater();
    }

    void tlsBasliklariVeElSikisma()
    {
        TestVeritabani vt; // outlives the server
        QVERIFY2(vt.hazir(), qPrintable(vt.hata()));
        // This test starts a server of its own with a 300 ms handshake limit, so the shared
        // server's settings stay as they are.
        TestSunucusu s(60, {{QStringLiteral("web/handshake-timeout-ms"), QStringLiteral("300")}},
                       vt.sunucuArgumanlari(), true);
        QVERIFY2(s.hazir(), qPrintable(s.hata()));
        HamBaglanti h(s.webPort());
        QVERIFY(h.sifrele());
        h.soket().write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
        // The first wait ends on the first answer bytes or on close. The second wait lets the
        // whole answer arrive before it is read.
        QTRY_VERIFY_WITH_TIMEOUT(h.soket().state() != QAbstractSocket::ConnectedState || h.soket().bytesAvailable() > 0,
                                 5000);
        QTRY_VERIFY_WITH_TIMEOUT(h.soket().state() != QAbstractSocket::ConnectedState, 5000);
        const QByteArray cevap = h.soket().readAll();
        QVERIFY2(cevap.contains("\r\nStrict-Transport-Security: max-age="), cevap.left(600).constData());

        // A connection that never starts its handshake is closed after the handshake's time,
        // not the request's (10 s here).
        QTcpSocket k;
        // This connection never sends a byte. It must be closed within 3 s, well past 300 ms but
        // far short of 10 s, and without any answer.
        k.connectToHost(QHostAddress::LocalHost, s.webPort());
        QVERIFY(k.waitForConnected(5000));
        QTRY_COMPARE_WITH_TIMEOUT(k.state(), QAbstractSocket::UnconnectedState, 3000);
        QVERIFY(k.readAll().isEmpty());
    }

    // A body without its length is not guessed at.
    void uzunluksuzPost()
    {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, m_sunucu->webPort());
        QVERIFY(s.waitForConnected(5000));
        // The count is taken before the write, so any row the server might add would show.
        const int once = istekSayisi();
        s.write("POST /formmailgonder.aspx HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded"
                "\r\n\r\nfirma=F&yetkili=Y&telefon=1&mail=a%40b");
        QTRY_COMPARE_WITH_TIMEOUT(s.state(), QAbstractSocket::UnconnectedState, 5000);
        QVERIFY(s.readAll().startsWith("HTTP/1.1 411"));
        // The answer must be 411, and the form it carried must not be stored.
        QCOMPARE(istekSayisi(), once);
    }

    // A few addresses cannot take every connection of the site: one address holds at most
    // its share, and another address still gets in.
    void adresBasinaBaglantiSiniri()
    {
        TestVeritabani vt; // outlives the server
        QVERIFY2(vt.hazir(), qPrintable(vt.hata()));
        // Each address may hold 4 connections. The 60 s request limit keeps the four idle
        // connections open for the whole test.
        TestSunucusu s(60,
                       {{QStringLiteral("web/max-connections-per-address"), QStringLiteral("4")},
                        {QStringLiteral("web/request-timeout-ms"), QStringLiteral("60000")}},
                       vt.sunucuArgumanlari());
        QVERIFY2(s.hazir(), qPrintable(s.hata()));
        std::vector<std::unique_ptr<QTcpSocket>> tutulan;
        for (int i = 0; i < 4; ++i) {
            tutulan.push_back(std::make_unique<QTcpSocket>());
            tutulan.back()->connectToHost(QHostAddress::LocalHost, s.webPort());
            QVERIFY(tutulan.back()->waitForConnected(5000));
        }
        // The pause lets the server count all four connections before the fifth arrives.
        QTest::qWait(200);
        QTcpSocket fazla;
        fazla.connectToHost(QHostAddress::LocalHost, s.webPort());
        QVERIFY(fazla.waitForConnected(5000));
        // The fifth connection is accepted at the TCP level and then closed by the server. The
        // four before it must stay open.
        QTRY_COMPARE_WITH_TIMEOUT(fazla.state(), QAbstractSocket::UnconnectedState, 5000);
        for (const auto& t : tutulan)
            QCOMPARE(t->state(), QAbstractSocket::ConnectedState);
        QTcpSocket baska;
        baska.bind(QHostAddress(QStringLiteral("127.0.0.2")));
        baska.connectToHost(QHostAddress::LocalHost, s.webPort());
        QVERIFY(baska.waitForConnected(5000));
        baska.write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(baska.state(), QAbstractSocket::UnconnectedState, 5000);
        QVERIFY(baska.readAll().startsWith("HTTP/1.1 200"));
        // The server's log must record both the refusal and an access line.
        QVERIFY(s.gunluk().contains(QStringLiteral("event=limit outcome=refused")));
        QVERIFY(s.gunluk().contains(QStringLiteral("access time=")));
    }

    // A sender that stops half-way is not waited for: the site answers 408 and closes.
    void yavasGondericiKapatilir_data()
    {
        QTest::addColumn<QByteArray>("gonderilen");
        QTest::newRow("başlık yarım") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n");
        // 100 bytes are announced but only "firma=x" follows, which is 7 bytes.
        QTest::newRow("gövde yarım") << QByteArray("POST /formmailgonder.aspx HTTP/1.1\r\nContent-Length: 100\r\n"
                                                   "\r\nfirma=x");
        QTest::newRow("hiçbir şey") << QByteArray();
    }

    void yavasGondericiKapatilir()
    {
        QFETCH(QByteArray, gonderilen);
        TestVeritabani vt; // outlives the server
        QVERIFY2(vt.hazir(), qPrintable(vt.hata()));
        // A 500 ms request limit is set. A half header, a short body and silence must each end in
        // 408 and a close within 5 s.
        TestSunucusu s(60, {{QStringLiteral("web/request-timeout-ms"), QStringLiteral("500")}}, vt.sunucuArgumanlari());
        QVERIFY2(s.hazir(), qPrintable(s.hata()));
        QTcpSocket k;
        k.connectToHost(QHostAddress::LocalHost, s.webPort());
        QVERIFY(k.waitForConnected(5000));
        k.write(gonderilen);
        QTRY_COMPARE_WITH_TIMEOUT(k.state(), QAbstractSocket::UnconnectedState, 5000);
        QVERIFY(k.readAll().startsWith("HTTP/1.1 408"));
    }
};

QTEST_GUILESS_MAIN(TstWeb)
#include "tst_web.moc"
