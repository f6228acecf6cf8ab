/*
 * Runs background work on a shared pool, then its interface part through the Await caller's event
 * loop, counting unfinished pairs in g_bekleyen. Await raises the count and runs FAsync on
 * arkaPlanHavuzu, turning any exception into text. A QFutureWatcher's finished slot then reports
 * that text, runs the interface part and lowers the count. butunIslerBitsin waits on that count.
 */
#include "beklesin.h"

#include "mesaj.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFutureWatcher>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <exception>

namespace zelvar
{

namespace
{

std::atomic<int> g_bekleyen{0};

std::function<void(const QString&)>& hataBildirici()
{
    // This is a function-local static, built on first use, so the reporter exists before any
    // caller reaches it.
    static std::function<void(const QString&)> b;
    return b;
}

void hataBildir(const QString& metin)
{
    if (hataBildirici())
        hataBildirici()(metin);
    else
        MesajGoster(metin, MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
}

} // namespace

QThreadPool& arkaPlanHavuzu()
{
    static QThreadPool* havuz = [] {
        auto* h = new QThreadPool;
        // A machine with 2 ideal threads gets max(16, 8) = 16 workers; one with 8 gets 32.
        h->setMaxThreadCount(std::max(16, QThread::idealThreadCount() * 4));
        h->setExpiryTimeout(30000);
        return h;
    }();
    return *havuz;
}

void TAwait::Await(std::function<void()> arayuzParcasi, QObject* baglam)
{
    // The count is raised before the work starts, so it stays above zero until the finished slot
    // below lowers it.
    ++g_bekleyen;
    auto self = shared_from_this(); // both parts keep the pair and its closures alive
    const bool baglamVar = baglam != nullptr;
    QPointer<QObject> izlenen(baglam);
    auto* izleyici = new QFutureWatcher<QString>;
    QObject::connect(izleyici, &QFutureWatcher<QString>::finished, izleyici,
                     [self, izleyici, izlenen, baglamVar, arayuz = std::move(arayuzParcasi)]() {
                         const QString hata = izleyici->result();
                         izleyici->deleteLater();
                         // Without a baglam the interface part always runs. With one, it runs only
                         // while the QPointer still sees the object. The count is lowered in
                         // either case.
                         if (!baglamVar || izlenen) {
                             if (!hata.isNull())
                                 hataBildir(hata);
                             if (arayuz)
                                 arayuz();
                         }
                         --g_bekleyen;
                     });
    izleyici->setFuture(QtConcurrent::run(&arkaPlanHavuzu(), [self]() -> QString {
        try {
            if (self->FAsync)
                self->FAsync();
            return QString();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
            return QStringLiteral("Bilinmeyen hata");
        }
    }));
}

std::shared_ptr<IAwait> StartAsync(std::function<void()> arkaPlan)
{
    return std::make_shared<TAwait>(std::move(arkaPlan));
}

int bekleyenIsSayisi()
{
    return g_bekleyen.load();
}

bool butunIslerBitsin(int zamanAsimiMs)
{
    const QDeadlineTimer bitis(zamanAsimiMs);
    while (g_bekleyen.load() > 0) {
        if (bitis.hasExpired())
            return false;
        // Events are processed so the finished slots that lower the count can run on this thread.
        // The deadline is checked only between rounds.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

void setArkaPlanHataBildirici(std::function<void(const QString&)> bildirici)
{
    hataBildirici() = std::move(bildirici);
}

} // namespace zelvar
