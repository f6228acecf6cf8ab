/*
 * Opens a connection with retries and shows at most one connection-error box at a time, whichever
 * thread asks. BaglantiKontrol calls Open in a loop, closing after each UzakHata and waiting
 * through bekle, which uses the hook that setBaglantiBeklemesi stores under g_kilit.
 */
#include "widgets/baglantikontrol.h"

#include "remote/baglanti.h"
#include "remote/tel.h"
#include "widgets/arayuz.h"
#include "widgets/mesaj.h"

#include <QThread>

#include <mutex>

namespace zelvar
{

namespace
{

constexpr int kDenemeSayisi = 11;
constexpr int kBeklemeMs = 500;

std::mutex g_kilit;
std::function<void(int)> g_bekleme;

void bekle(int ms)
{
    std::function<void(int)> b;
    {
        std::lock_guard<std::mutex> k(g_kilit);
        // The hook is copied under the lock and called after the lock is released, so a slow test
        // hook never blocks setBaglantiBeklemesi, and replacing the hook during a wait leaves this
        // call's copy intact.
        b = g_bekleme;
    }
    if (b)
        b(ms);
    else
        QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace

bool BaglantiKontrol(Baglanti& baglanti, int report)
{
    baglanti.Close();
    bool acik = false;
    QString guvenlik; // a refused certificate: no retry, and the user is told why
    // The loop stops at the first success, after kDenemeSayisi attempts, or once a security error
    // has given a message. For example, ten failures and then a success open on the eleventh
    // attempt.
    for (int deneme = 0; deneme < kDenemeSayisi && !acik && guvenlik.isEmpty(); ++deneme) {
        try {
            baglanti.Open();
            acik = true;
        } catch (const UzakHata& h) {
            baglanti.Close();
            if (h.sinif() == tel::kGuvenlikHatasi)
                guvenlik = h.mesaj();
            else
                bekle(kBeklemeMs);
        }
    }
    if (!acik && report == 1)
        BaglantiHatasiGoster(guvenlik);
    // A successful Open still counts only if Connected also reports true.
    return acik && baglanti.Connected();
}

bool BaglantiHatasiGoster(const QString& metin)
{
    bool gosterildi = false;
    ArayuzdeCalistir([&metin, &gosterildi] {
        // Only the interface thread reads and writes it.
        static bool kutuAcik = false;
        if (kutuAcik)
            return;
        kutuAcik = true;
        gosterildi = true;
        try {
            MesajGoster(metin.isEmpty() ? QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!") : metin,
                        MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
        } catch (...) {
            // The flag is cleared on both paths, so a box that throws does not block every later
            // box.
            kutuAcik = false;
            throw;
        }
        kutuAcik = false;
    });
    return gosterildi;
}

bool BaglantiHatasiGoster()
{
    return BaglantiHatasiGoster(QString());
}

void setBaglantiBeklemesi(std::function<void(int ms)> bekleme)
{
    std::lock_guard<std::mutex> k(g_kilit);
    g_bekleme = std::move(bekleme);
}

} // namespace zelvar
