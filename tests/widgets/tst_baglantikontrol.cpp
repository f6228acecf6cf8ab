/*
 * Tests BaglantiKontrol's retrying: against a loopback port nobody listens on it gives up after
 * eleven attempts, each failure followed by a 500 ms wait. The waits go through the hook set in
 * init, which records them and can run an extra step. Only a report value of 1 shows the
 * connection box, and it shows on the GUI thread even when a worker asked. Failures that arrive
 * while one box is open share it. A server that starts during a wait lets a later attempt succeed,
 * and an already open connection needs no attempt.
 */
#include "widgets/baglantikontrol.h"

#include "diyalogsenaryosu.h"
#include "remote/baglanti.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMutex>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>

using namespace zelvar;

namespace
{

// A loopback port nobody listens on: bound once to learn it, then released.
quint16 bosPort()
{
    // Port 0 lets the system pick a free port; once closed nothing listens on it. A failed bind
    // returns 0, which every caller rejects with QVERIFY(port).
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

std::unique_ptr<Baglanti> baglanti(quint16 port)
{
    auto b = std::make_unique<Baglanti>();
    b->Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
    b->Params()[QStringLiteral("Port")] = QString::number(port);
    // A short connect timeout keeps eleven failed attempts quick.
    b->setBaglanmaSuresiMs(300);
    return b;
}

// The exact text of the failure box; every scripted box here is matched against it.
const QString kKurulamiyor = QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!");

} // namespace

class TstBaglantiKontrol : public QObject
{
    Q_OBJECT

    QMutex m_kilit;
    // Appended to from whatever thread runs BaglantiKontrol, so every access outside init goes
    // through m_kilit.
    QList<int> m_beklemeler;
    DiyalogSenaryosu m_pencereler;
    std::function<void(int)> m_beklemede; // extra step run at each wait (on the guard's thread)

    // Returns a copy taken under the lock, since worker threads may still be appending.
    QList<int> beklemeler()
    {
        QMutexLocker k(&m_kilit);
        return m_beklemeler;
    }

private slots:
    void init()
    {
        m_beklemeler.clear();
        m_beklemede = nullptr;
        // Records the wait's length and its 1-based count under the lock, then runs m_beklemede
        // outside it, so that step may call beklemeler() without taking the non-recursive mutex
        // twice.
        setBaglantiBeklemesi([this](int ms) {
            int kacinci;
            {
                QMutexLocker k(&m_kilit);
                m_beklemeler << ms;
                kacinci = int(m_beklemeler.size());
            }
            if (m_beklemede)
                m_beklemede(kacinci);
        });
    }
    void cleanup()
    {
        setBaglantiBeklemesi(nullptr);
        // Any scripted box the test did not use fails the test here.
        m_pencereler.bitti();
    }

    void vazgecer_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("mesajSayisi");
        // Only report 1 shows the box; the row with 2 checks that other non-zero values stay
        // silent.
        QTest::newRow("sessiz") << 0 << 0;
        QTest::newRow("raporlu") << 1 << 1;
        QTest::newRow("1 dışı sessizdir") << 2 << 0;
    }
    void vazgecer()
    {
        QFETCH(int, report);
        QFETCH(int, mesajSayisi);
        const quint16 port = bosPort();
        QVERIFY(port);
        // The box is scripted only when expected, so an unexpected box fails through the scenario.
        for (int i = 0; i < mesajSayisi; ++i)
            m_pencereler.mesaj(kKurulamiyor).baslik(QStringLiteral("Hata")).yap([](QMessageBox& k) {
                QStringList dugmeler;
                for (QAbstractButton* d : k.buttons())
                    dugmeler << d->text();
                // The box must offer exactly one button, "Tamam", and give it the focus.
                QCOMPARE(dugmeler, QStringList{QStringLiteral("Tamam")});
                auto* odak = qobject_cast<QAbstractButton*>(k.focusWidget());
                QVERIFY(odak);
                QCOMPARE(odak->text(), QStringLiteral("Tamam"));
            });
        auto b = baglanti(port);
        QCOMPARE(BaglantiKontrol(*b, report), false);
        QVERIFY(!b->Connected());
        // 11 attempts: each failure is followed by one 500 ms wait.
        QCOMPARE(beklemeler(), QList<int>(11, 500));
        QVERIFY(m_pencereler.bitti());
    }

    void iscidenRaporluMesajArayuzIpligindeBirKez()
    {
        const quint16 port = bosPort();
        QVERIFY(port);
        bool arayuzIpligi = false;
        m_pencereler.mesaj(kKurulamiyor).yap([&](QMessageBox&) {
            arayuzIpligi = QThread::currentThread() == qApp->thread();
        });
        // The check runs on a pool thread; the scripted step records which thread the box appeared
        // on.
        QFuture<bool> f = QtConcurrent::run([port] {
            auto b = baglanti(port);
            return BaglantiKontrol(*b, 1);
        });
        // QTRY keeps the event loop running, so the box the worker asks for can be shown on this
        // thread and answered.
        QTRY_VERIFY_WITH_TIMEOUT(f.isFinished(), 30000);
        QCOMPARE(f.result(), false);
        QCOMPARE(beklemeler().size(), 11);
        QVERIFY(m_pencereler.bitti());
        QVERIFY(arayuzIpligi);
    }

    // A stalled server fails every pending request at about the same time: while one
    // connection box is showing, the others are not stacked on it; once it is closed, the
    // next failure is shown again.
    void birdenFazlaIstekTekMesaj_data()
    {
        QTest::addColumn<int>("istek");
        QTest::newRow("iki istek") << 2;
        QTest::newRow("dört istek") << 4;
    }
    void birdenFazlaIstekTekMesaj()
    {
        QFETCH(int, istek);
        const quint16 port = bosPort();
        QVERIFY(port);
        QList<QFuture<bool>> isler;
        // Starts one failing request on a pool thread and keeps its future.
        auto baslat = [&] {
            isler << QtConcurrent::run([port] {
                auto b = baglanti(port);
                return BaglantiKontrol(*b, 1);
            });
        };
        auto bitenler = [&] {
            return std::count_if(isler.cbegin(), isler.cend(), [](const QFuture<bool>& f) { return f.isFinished(); });
        };
        // The first box stays open until every other request has failed.
        m_pencereler.mesaj(kKurulamiyor)
            .gosterilerek()
            .yap([&](QMessageBox&) {
                // The remaining requests start and all fail while the first box is still open;
                // reaching istek - 1 finished proves none of them waited for a box of its own.
                for (int i = 1; i < istek; ++i)
                    baslat();
                QTRY_COMPARE_WITH_TIMEOUT(int(bitenler()), istek - 1, 30000);
            })
            .dugme(QMessageBox::Ok);
        // This first request opens the box whose step starts the others; the box is then closed
        // with Ok.
        baslat();
        QTRY_COMPARE_WITH_TIMEOUT(int(bitenler()), istek, 30000);
        QVERIFY(m_pencereler.bitti());
        for (const QFuture<bool>& f : isler)
            QCOMPARE(f.result(), false);
        // The gate is open again.
        m_pencereler.mesaj(kKurulamiyor);
        // With the first box closed, a direct call shows the box again and returns true.
        QVERIFY(BaglantiHatasiGoster());
        QVERIFY(m_pencereler.bitti());
    }

    void ucuncuDenemedeAcilir()
    {
        const quint16 port = bosPort();
        QVERIFY(port);
        QTcpServer sunucu;
        // The server comes up during the second wait, so the third attempt succeeds.
        m_beklemede = [&](int kacinci) {
            // Attempt one fails, wait one, attempt two fails, and during wait two the port starts
            // listening, so attempt three connects and exactly two waits are recorded.
            if (kacinci == 2)
                QVERIFY(sunucu.listen(QHostAddress::LocalHost, port));
        };
        auto b = baglanti(port);
        QCOMPARE(BaglantiKontrol(*b, 1), true);
        QVERIFY(b->Connected());
        QCOMPARE(beklemeler(), QList<int>(2, 500));
        b->Close();
    }

    void acikBaglantiYenidenAcilir()
    {
        QTcpServer sunucu;
        QVERIFY(sunucu.listen(QHostAddress::LocalHost, 0));
        auto b = baglanti(sunucu.serverPort());
        b->Open();
        QVERIFY(b->Connected());
        // The connection is already open, so the call returns true at once with no attempt and no
        // wait.
        QCOMPARE(BaglantiKontrol(*b, 0), true);
        QVERIFY(b->Connected());
        QVERIFY(beklemeler().isEmpty());
        b->Close();
    }
};

QTEST_MAIN(TstBaglantiKontrol)
#include "tst_baglantikontrol.moc"
