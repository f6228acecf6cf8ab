#pragma once

// The listener and connections of the remote-call server. One thread accepts connections and
// hands each to the worker thread with the fewest; every worker runs its own event loop, its
// connections and its own resources (database connection). A connection reads one frame at a
// time and answers it before reading the next, so answers go out in request order.

#include "dagitici.h"

#include <QHash>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zelvar::rpc
{

int varsayilanIsciSayisi();

struct SunucuAyarlari {
    QHostAddress adres = QHostAddress::LocalHost;
    quint16 port = 9090; // 0 picks a free port
    // Answers may be large (a whole price list); requests never need more than a little.
    quint32 cerceveSiniri = tel::kVarsayilanCerceveSiniri;
    quint32 istekSiniri = 1024 * 1024;
    // A worker's parser gives its buffers back after a document larger than this.
    quint32 ayristiriciSiniri = 256 * 1024;
    // A connection is not read while more answer bytes than this wait to be sent, so a client
    // that sends without reading cannot pile answers up in the server.
    qint64 bekleyenCevapSiniri = 4 * 1024 * 1024;
    // The same for all connections together: beyond it, a connection with answers still to
    // send is not read until they are out.
    qint64 toplamBekleyenSiniri = 256ll * 1024 * 1024;
    // Several workers per core: a long answer on one worker then delays only the few
    // connections that share it.
    int isciSayisi = varsayilanIsciSayisi();
    int enFazlaBaglanti = 1000;
    // Connections open at once from one address.
    int adresBasinaBaglanti = 256;
    // Of those, connections that have not yet named a session (a new one counts until its
    // first request names one): a few addresses without an account cannot take every slot.
    int adresBasinaOturumsuz = 64;
    // The first frame of a connection, TLS handshake included, must be complete in this time.
    int ilkCerceveSuresiMs = 10000;
    // A frame that has begun must be complete within this time.
    int okumaSuresiMs = 30000;
    // A connection with nothing to do is closed after this time; one that never named a
    // session after the shorter one.
    int bostaSuresiMs = 600000;
    int oturumsuzBostaSuresiMs = 15000;
    // An answer the client does not read away within this time closes the connection.
    int yazmaSuresiMs = 60000;
    // Every connection speaks TLS with this configuration; without one, plain TCP (tests).
    std::optional<QSslConfiguration> tls;
};

// Makes one worker's resources, on that worker's thread; `isciNo` counts from 0.
using KaynakUretici = std::function<std::unique_ptr<IsciKaynagi>(int isciNo)>;

class RpcIsci;
class RpcDinleyici;
class RpcBaglanti;

class RpcSunucusu
{
public:
    RpcSunucusu(SunucuAyarlari ayarlar, std::shared_ptr<const Dagitici> dagitici, KaynakUretici kaynakUretici = {});
    ~RpcSunucusu();
    RpcSunucusu(const RpcSunucusu&) = delete;
    RpcSunucusu& operator=(const RpcSunucusu&) = delete;

    // Starts the workers and the listener; false with `hata` set when either fails.
    bool baslat(QString* hata = nullptr);
    // Closes the listener and every connection and ends the threads. Safe to call twice.
    void durdur();

    quint16 port() const { return m_port; }
    const SunucuAyarlari& ayarlar() const { return m_ayarlar; }
    int acikBaglantiSayisi() const { return m_acikBaglanti.load(); }

private:
    friend class RpcDinleyici;
    friend class RpcIsci;
    friend class RpcBaglanti;
    void baglantiGeldi(qintptr tanitici);
    void adresBirak(const QByteArray& adres, bool oturumsuz);
    void oturumAcildi(const QByteArray& adres);

    SunucuAyarlari m_ayarlar;
    std::shared_ptr<const Dagitici> m_dagitici;
    KaynakUretici m_kaynakUretici;
    std::vector<std::unique_ptr<RpcIsci>> m_isciler;
    std::unique_ptr<RpcDinleyici> m_dinleyici;
    std::atomic<int> m_acikBaglanti{0};
    std::mutex m_adresKilidi;
    QHash<QByteArray, int> m_adresBaglantilari;
    QHash<QByteArray, int> m_adresOturumsuz;
    std::atomic<qint64> m_toplamBekleyen{0};
    quint16 m_port = 0;
    bool m_calisiyor = false;
};

} // namespace zelvar::rpc
