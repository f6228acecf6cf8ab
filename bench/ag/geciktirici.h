#pragma once

// A relay on loopback that holds every chunk of bytes for half the round trip in each
// direction before passing it on (and a connection's first bytes one round trip more, for the
// TCP handshake), so that a client on this machine sees the server as if it
// were far away. It counts the connections it carried and remembers when it last handed bytes
// to the client (the moment the last answer arrived).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class Geciktirici
{
public:
    using Saat = std::chrono::steady_clock;

    Geciktirici(quint16 hedefPort, int gidisDonusMs)
        : m_hedef(hedefPort), m_tekYon(std::chrono::microseconds(gidisDonusMs * 500))
    {
        m_dinleyen = ::socket(AF_INET, SOCK_STREAM, 0);
        const int bir = 1;
        ::setsockopt(m_dinleyen, SOL_SOCKET, SO_REUSEADDR, &bir, sizeof bir);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_dinleyen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_dinleyen, 64);
        socklen_t n = sizeof a;
        ::getsockname(m_dinleyen, reinterpret_cast<sockaddr*>(&a), &n);
        m_port = ntohs(a.sin_port);
        if (::pipe(m_dur) != 0)
            m_dur[0] = m_dur[1] = -1;
        m_kabul = std::thread([this] { kabulEt(); });
    }

    ~Geciktirici()
    {
        m_bitti = true;
        [[maybe_unused]] const auto w = ::write(m_dur[1], "x", 1);
        m_kabul.join();
        {
            std::lock_guard k(m_kilit);
            for (int fd : m_soketler)
                ::shutdown(fd, SHUT_RDWR);
        }
        for (auto& t : m_isler)
            t.join();
        for (int fd : m_soketler)
            ::close(fd);
        ::close(m_dinleyen);
        ::close(m_dur[0]);
        ::close(m_dur[1]);
    }

    quint16 port() const { return m_port; }
    int baglantiSayisi() const { return m_baglanti.load(); }
    // Monotonic time of the last bytes handed to the client.
    Saat::time_point sonTeslim() const
    {
        std::lock_guard k(m_kilit);
        return m_sonTeslim;
    }

private:
    struct Parca {
        Saat::time_point zaman;
        std::vector<char> veri; // empty: the sender closed
    };
    struct Yon {
        std::mutex kilit;
        std::condition_variable cv;
        std::deque<Parca> kuyruk;
    };

    void kabulEt()
    {
        for (;;) {
            pollfd p[2] = {{m_dinleyen, POLLIN, 0}, {m_dur[0], POLLIN, 0}};
            if (::poll(p, 2, -1) < 0 || (p[1].revents & POLLIN) || m_bitti)
                return;
            const int istemci = ::accept(m_dinleyen, nullptr, nullptr);
            if (istemci < 0)
                continue;
            const int sunucu = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(m_hedef);
            if (::connect(sunucu, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                ::close(istemci);
                ::close(sunucu);
                continue;
            }
            const int bir = 1;
            ::setsockopt(istemci, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
            ::setsockopt(sunucu, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
            ++m_baglanti;
            std::lock_guard k(m_kilit);
            m_soketler.push_back(istemci);
            m_soketler.push_back(sunucu);
            aktar(istemci, sunucu, false);
            aktar(sunucu, istemci, true);
        }
    }

    // Reader and writer of one direction; the writer hands each chunk on when it is due.
    void aktar(int kaynak, int hedef, bool istemciye)
    {
        auto yon = std::make_shared<Yon>();
        m_isler.emplace_back([this, kaynak, yon, istemciye] {
            std::vector<char> tampon(65536);
            // The kernel completed the client's TCP handshake at once; a far server would have
            // answered it a round trip later, so the client's first bytes leave that much later.
            bool ilk = !istemciye;
            for (;;) {
                const ssize_t n = ::read(kaynak, tampon.data(), tampon.size());
                Parca p{Saat::now() + m_tekYon + (ilk ? 2 * m_tekYon : std::chrono::microseconds(0)), {}};
                ilk = false;
                if (n > 0)
                    p.veri.assign(tampon.data(), tampon.data() + n);
                {
                    std::lock_guard k(yon->kilit);
                    yon->kuyruk.push_back(std::move(p));
                }
                yon->cv.notify_one();
                if (n <= 0)
                    return;
            }
        });
        m_isler.emplace_back([this, hedef, yon, istemciye] {
            for (;;) {
                Parca p;
                {
                    std::unique_lock k(yon->kilit);
                    yon->cv.wait(k, [&] { return !yon->kuyruk.empty(); });
                    p = std::move(yon->kuyruk.front());
                    yon->kuyruk.pop_front();
                }
                std::this_thread::sleep_until(p.zaman);
                if (p.veri.empty()) {
                    ::shutdown(hedef, SHUT_WR);
                    return;
                }
                size_t yazilan = 0;
                while (yazilan < p.veri.size()) {
                    const ssize_t n = ::send(hedef, p.veri.data() + yazilan, p.veri.size() - yazilan, MSG_NOSIGNAL);
                    if (n <= 0)
                        return;
                    yazilan += size_t(n);
                }
                if (istemciye) {
                    std::lock_guard k(m_kilit);
                    m_sonTeslim = Saat::now();
                }
            }
        });
    }

    quint16 m_hedef;
    std::chrono::microseconds m_tekYon;
    int m_dinleyen = -1;
    int m_dur[2] = {-1, -1};
    quint16 m_port = 0;
    std::atomic<bool> m_bitti{false};
    std::atomic<int> m_baglanti{0};
    std::thread m_kabul;
    mutable std::mutex m_kilit;
    std::vector<int> m_soketler;
    std::vector<std::thread> m_isler; // only the accepting thread adds, joined after it ends
    Saat::time_point m_sonTeslim{};
};
