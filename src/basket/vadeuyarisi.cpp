/*
 * Fetches a customer's overdue warning on a worker thread and writes the text into a label through
 * the interface thread. A shared atomic counts the live workers, so vadeUyarilariBitsin can wait
 * until each one has finished. The connection clone passed in belongs to the worker alone.
 */
#include "vadeuyarisi.h"

#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "widgets/arayuz.h"
#include "widgets/baglantikontrol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPointer>
#include <QThread>

#include <atomic>

namespace zelvar
{

namespace
{

std::atomic<int> g_uyariIsleri{0};

} // namespace

void VadeUyarisiGetir(std::unique_ptr<Baglanti> klon, int carino, QLabel* etiket)
{
    // The connection becomes a shared_ptr because the lambda given to QThread::create is captured
    // by copy, and a unique_ptr cannot be copied.
    auto baglanti = std::shared_ptr<Baglanti>(std::move(klon));
    QPointer<QLabel> hedef(etiket);
    ++g_uyariIsleri;
    QThread* is = QThread::create([baglanti, carino, hedef]() mutable {
        try {
            if (BaglantiKontrol(*baglanti, 0)) {
                QString W;
                try {
                    TServerMethods1Client p(*baglanti);
                    W = p.CariVadeGunGecmismiBul(carino);
                } catch (const std::exception&) {
                    W.clear();
                }
                // The connection is released before the hand-over, so it is not held while the
                // interface thread runs the update.
                baglanti.reset();
                ArayuzdeCalistir([&W, &hedef] {
                    // The label may be deleted while the worker runs; the QPointer is then null
                    // and the text is dropped.
                    if (hedef)
                        hedef->setText(W);
                });
            }
        } catch (...) {
            // The warning never reports anything.
        }
        baglanti.reset();
        // The count is decremented on every path, including after an exception caught above, so
        // the wait loop can end.
        --g_uyariIsleri;
    });
    // The thread object deletes itself once its run has finished, so the caller keeps no handle to
    // it.
    QObject::connect(is, &QThread::finished, is, &QObject::deleteLater);
    is->start();
}

bool vadeUyarilariBitsin(int zamanAsimiMs)
{
    const QDeadlineTimer bitis(zamanAsimiMs);
    while (g_uyariIsleri.load() > 0) {
        if (bitis.hasExpired())
            return false;
        // Events are processed while waiting, so work queued to the interface thread by the
        // workers still runs.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

} // namespace zelvar
