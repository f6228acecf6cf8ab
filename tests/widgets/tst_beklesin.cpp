/*
 * Tests StartAsync and Await: StartAsync runs a part on another thread, and Await queues a second
 * part for the GUI thread once the first has finished, returning at once. butunIslerBitsin waits,
 * up to a limit, for every queued job. An exception escaping a background part goes to the
 * reporter set with setArkaPlanHataBildirici, and the GUI part still runs. A GUI part given a
 * context object is skipped if that object is deleted first, and several jobs run at the same
 * time.
 */
#include "widgets/beklesin.h"

#include <QApplication>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace zelvar;

class TstBeklesin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_hatalar.clear();
        // Each test starts with an empty list and its own reporter collecting background errors.
        setArkaPlanHataBildirici([this](const QString& h) { m_hatalar << h; });
    }

    void arayuzParcasiArkaPlandanSonraArayuzIpligindeCalisir()
    {
        QThread* arkaIplik = nullptr;
        QThread* arayuzIpligi = nullptr;
        bool arkaBitti = false;
        bool sirayla = false;
        StartAsync([&] {
            arkaIplik = QThread::currentThread();
            // The pause leaves the GUI thread time to run its part early, which sirayla would then
            // catch.
            QThread::msleep(20);
            arkaBitti = true;
        })->Await([&] {
            arayuzIpligi = QThread::currentThread();
            sirayla = arkaBitti;
        });
        QVERIFY(!arayuzIpligi); // Await returns at once
        QVERIFY(butunIslerBitsin(5000));
        QCOMPARE(arayuzIpligi, QThread::currentThread());
        QVERIFY(arkaIplik != QThread::currentThread());
        QVERIFY(sirayla);
        QVERIFY(m_hatalar.isEmpty());
    }

    void kacanHataBildirilirVeArayuzParcasiYineCalisir()
    {
        bool calisti = false;
        StartAsync([] { throw std::runtime_error("Sunucu cevap vermedi"); })->Await([&] { calisti = true; });
        QVERIFY(butunIslerBitsin(5000));
        QVERIFY(calisti);
        // The exception's message reaches the reporter unchanged, once.
        QCOMPARE(m_hatalar, QStringList{QStringLiteral("Sunucu cevap vermedi")});
    }

    void kapananPencereninParcasiAtlanir()
    {
        auto* pencere = new QObject;
        bool calisti = false;
        QSemaphore baslat;
        // The semaphore holds the background part until pencere is deleted, so the GUI part can
        // only come after its context is gone.
        StartAsync([&] { baslat.acquire(); })->Await([&] { calisti = true; }, pencere);
        delete pencere;
        baslat.release();
        QVERIFY(butunIslerBitsin(5000));
        QVERIFY(!calisti);
        // A skipped job is no longer counted as pending.
        QCOMPARE(bekleyenIsSayisi(), 0);
    }

    // Loads wait on the network, so several must run at once even on two cores.
    void birdenFazlaIsAyniAndaCalisir()
    {
        constexpr int kAdet = 6;
        QSemaphore hepsiBasladi;
        QSemaphore birak;
        std::atomic<int> biten{0};
        for (int i = 0; i < kAdet; ++i)
            StartAsync([&] {
                hepsiBasladi.release();
                birak.acquire();
            })->Await([&] { ++biten; });
        // All six must be inside their part together, since each blocks on birak; if fewer ran at
        // once, the rest would never start and this would time out.
        QVERIFY(hepsiBasladi.tryAcquire(kAdet, 5000));
        birak.release(kAdet);
        QVERIFY(butunIslerBitsin(5000));
        QCOMPARE(biten.load(), kAdet);
    }

private:
    QStringList m_hatalar;
};

QTEST_MAIN(TstBeklesin)
#include "tst_beklesin.moc"
