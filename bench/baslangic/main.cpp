// Start-up benchmark: launch to the sign-in window on screen, against the smallest Qt Widgets
// dialog (bench_baslangic_bos, built beside this program).
//
// Each launch is timed from just before the process is spawned to the first map of its
// top-level window. The watcher listens on the root window of an X server for map
// notifications (no window manager, so top-level windows are the root's children) and takes
// the first one whose window carries the child's _NET_WM_PID and the expected title. The two
// programs alternate launch by launch in one run, after one uncounted launch of each to warm
// the page cache; the figures are medians. Beside the time, the processor time the program
// used until it was stopped (right after the map) is given: on a busy machine it varies less.
//
// The client starts with a fresh settings folder whose zelvarb2b.ini points at a closed port
// on 127.0.0.1: the sign-in window asks the server nothing until "Giriş" is pressed, so the
// server's answer is no part of the start and no server is started.
//
//   bench_baslangic [--tekrar N] [--program PATH] [--ekran :N]
// Without --ekran the benchmark starts its own Xvfb on a free display and stops it at the end.
// Target: the sign-in window's median at most 1.5 times the minimal dialog's.

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

double simdiMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

std::string programKlasoru()
{
    char yol[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", yol, sizeof yol - 1);
    if (n <= 0)
        return ".";
    yol[n] = 0;
    std::string s(yol);
    return s.substr(0, s.rfind('/'));
}

bool calistirilabilir(const std::string& yol)
{
    return access(yol.c_str(), X_OK) == 0;
}

double ortanca(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// A port nobody listens on: bound once by us and released.
int kapaliPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t uzunluk = sizeof a;
    int port = 1;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &uzunluk) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

// An Xvfb of our own on a display number the server picks itself (-displayfd).
class Xvfb
{
public:
    bool baslat()
    {
        int boru[2];
        if (pipe(boru) != 0)
            return false;
        const std::string fd = std::to_string(boru[1]);
        std::vector<std::string> a = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& s : a)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t islemler;
        posix_spawn_file_actions_init(&islemler);
        posix_spawn_file_actions_addclose(&islemler, boru[0]);
        posix_spawn_file_actions_addopen(&islemler, 2, "/dev/null", O_WRONLY, 0);
        const int hata = posix_spawnp(&m_pid, "Xvfb", &islemler, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&islemler);
        close(boru[1]);
        if (hata != 0) {
            close(boru[0]);
            return false;
        }
        std::string okunan;
        char c;
        pollfd p{boru[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(boru[0], &c, 1) == 1 && c != '\n')
            okunan += c;
        close(boru[0]);
        if (okunan.empty())
            return false;
        m_ekran = ":" + okunan;
        return true;
    }
    ~Xvfb()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& ekran() const { return m_ekran; }

private:
    pid_t m_pid = 0;
    std::string m_ekran;
};

class Izleyici
{
public:
    explicit Izleyici(const std::string& ekran)
    {
        m_x = xcb_connect(ekran.c_str(), nullptr);
        if (xcb_connection_has_error(m_x))
            return;
        m_kok = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
        const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, m_kok, XCB_CW_EVENT_MASK, &maske);
        m_pidAtom = atom("_NET_WM_PID");
        m_adAtom = atom("_NET_WM_NAME");
        m_utf8Atom = atom("UTF8_STRING");
        xcb_flush(m_x);
    }
    ~Izleyici()
    {
        if (m_x)
            xcb_disconnect(m_x);
    }
    bool hazir() const { return m_x && !xcb_connection_has_error(m_x); }

    // Milliseconds from the spawn to the first map of a top-level window of the child with the
    // given title; nothing when the child ends first, shows another window or takes 30 s.
    // `islemci`: the child's processor milliseconds until it was stopped.
    std::optional<double> olc(const std::string& yol, const std::vector<std::string>& ortam, const std::string& baslik,
                              const std::string& gunluk, double& islemci, std::string& hata)
    {
        surukle(); // notifications of earlier launches
        std::vector<char*> env;
        std::vector<std::string> ortamKopya = ortam;
        for (auto& s : ortamKopya)
            env.push_back(s.data());
        env.push_back(nullptr);
        std::string yolKopya = yol;
        char* argv[] = {yolKopya.data(), nullptr};
        posix_spawn_file_actions_t islemler;
        posix_spawn_file_actions_init(&islemler);
        posix_spawn_file_actions_addopen(&islemler, 1, gunluk.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&islemler, 1, 2);

        pid_t pid = 0;
        const double basla = simdiMs();
        const int sonuc = posix_spawn(&pid, yol.c_str(), &islemler, nullptr, argv, env.data());
        posix_spawn_file_actions_destroy(&islemler);
        if (sonuc != 0) {
            hata = yol + ": " + std::strerror(sonuc);
            return std::nullopt;
        }

        std::optional<double> sure;
        const int fd = xcb_get_file_descriptor(m_x);
        while (!sure && hata.empty()) {
            while (xcb_generic_event_t* olay = xcb_poll_for_event(m_x)) {
                const double an = simdiMs();
                if ((olay->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(olay);
                    if (!m->override_redirect && pidi(m->window) == uint32_t(pid)) {
                        const std::string ad = adi(m->window);
                        if (ad == baslik)
                            sure = an - basla;
                        else
                            hata = "ilk pencere \"" + ad + "\", beklenen \"" + baslik + "\"";
                    }
                }
                std::free(olay);
                if (sure || !hata.empty())
                    break;
            }
            if (sure || !hata.empty())
                break;
            if (xcb_connection_has_error(m_x)) {
                hata = "X sunucusuyla bağlantı koptu";
                break;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = 0;
                hata = "program pencere göstermeden bitti (çıktısı: " + gunluk + ")";
                break;
            }
            if (simdiMs() - basla > 30000) {
                hata = "30 s içinde pencere görünmedi";
                break;
            }
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 20);
        }
        if (pid > 0) {
            kill(pid, SIGKILL);
            rusage r{};
            wait4(pid, nullptr, 0, &r);
            islemci = double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 +
                      double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
        }
        return sure;
    }

private:
    xcb_atom_t atom(const char* ad)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(std::strlen(ad)), ad), nullptr);
        xcb_atom_t a = XCB_ATOM_NONE;
        if (r)
            a = r->atom;
        std::free(r);
        return a;
    }
    uint32_t pidi(xcb_window_t w)
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(m_x, xcb_get_property(m_x, 0, w, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        uint32_t p = 0;
        if (r && r->format == 32 && xcb_get_property_value_length(r) == 4)
            std::memcpy(&p, xcb_get_property_value(r), 4);
        std::free(r);
        return p;
    }
    std::string adi(xcb_window_t w)
    {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(m_x, xcb_get_property(m_x, 0, w, m_adAtom, m_utf8Atom, 0, 256), nullptr);
        std::string s;
        if (r)
            s.assign(static_cast<const char*>(xcb_get_property_value(r)), size_t(xcb_get_property_value_length(r)));
        std::free(r);
        return s;
    }
    void surukle()
    {
        while (xcb_generic_event_t* olay = xcb_poll_for_event(m_x))
            std::free(olay);
    }

    xcb_connection_t* m_x = nullptr;
    xcb_window_t m_kok = 0;
    xcb_atom_t m_pidAtom = 0, m_adAtom = 0, m_utf8Atom = 0;
};

// The benchmark's own environment for a child: its X server, the xcb platform, a settings
// folder of its own; everything else as it came.
std::vector<std::string> ortamHazirla(const std::string& ekran, const std::string& ayarKlasoru)
{
    std::vector<std::string> ortam;
    for (char** e = environ; *e; ++e) {
        const std::string s(*e);
        if (s.rfind("DISPLAY=", 0) == 0 || s.rfind("QT_QPA_PLATFORM=", 0) == 0 || s.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
            s.rfind("WAYLAND_DISPLAY=", 0) == 0)
            continue;
        ortam.push_back(s);
    }
    ortam.push_back("DISPLAY=" + ekran);
    ortam.push_back("QT_QPA_PLATFORM=xcb");
    ortam.push_back("XDG_CONFIG_HOME=" + ayarKlasoru);
    return ortam;
}

struct Olcum {
    std::string ad;
    std::string yol;
    std::string baslik;
    std::vector<double> sureler;
    std::vector<double> islemci;
};

} // namespace

int main(int argc, char** argv)
{
    int tekrar = 9;
    std::string program;
    std::string ekran;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--tekrar" && i + 1 < argc)
            tekrar = std::atoi(argv[++i]);
        else if (a == "--program" && i + 1 < argc)
            program = argv[++i];
        else if (a == "--ekran" && i + 1 < argc)
            ekran = argv[++i];
        else {
            std::fprintf(stderr, "kullanım: %s [--tekrar N] [--program YOL] [--ekran :N]\n", argv[0]);
            return 2;
        }
    }
    if (tekrar < 7) {
        std::fprintf(stderr, "en az 7 tekrar gerekir\n");
        return 2;
    }
    const std::string klasor = programKlasoru();
    if (program.empty()) {
        program = klasor + "/zelvarb2b";
        if (const char* bin = std::getenv("ZELVAR_BIN"); !calistirilabilir(program) && bin)
            program = std::string(bin) + "/zelvarb2b";
    }
    const std::string bos = klasor + "/bench_baslangic_bos";
    for (const std::string& yol : {program, bos}) {
        if (!calistirilabilir(yol)) {
            std::fprintf(stderr, "%s bulunamadı (--program ile verin)\n", yol.c_str());
            return 2;
        }
    }

    std::unique_ptr<Xvfb> xvfb;
    if (ekran.empty()) {
        xvfb = std::make_unique<Xvfb>();
        if (!xvfb->baslat()) {
            std::fprintf(stderr, "Xvfb başlatılamadı\n");
            return 1;
        }
        ekran = xvfb->ekran();
    }
    Izleyici izleyici(ekran);
    if (!izleyici.hazir()) {
        std::fprintf(stderr, "%s ekranına bağlanılamadı\n", ekran.c_str());
        return 1;
    }

    char sablon[] = "/tmp/bench_baslangic.XXXXXX";
    if (!mkdtemp(sablon)) {
        std::fprintf(stderr, "geçici klasör açılamadı\n");
        return 1;
    }
    const std::string gecici = sablon;
    const std::string ayarKlasoru = gecici + "/ayar";
    const std::string ayarlar = ayarKlasoru + "/zelvarotomotiv";
    mkdir(ayarKlasoru.c_str(), 0700);
    mkdir(ayarlar.c_str(), 0700);
    const int port = kapaliPort();
    if (FILE* f = std::fopen((ayarlar + "/zelvarb2b.ini").c_str(), "w")) {
        std::fprintf(
            f, "[server]\nhost=127.0.0.1\nport=%d\n[web]\nbase=http://127.0.0.1:%d/\n[update]\nhost=127.0.0.1:%d\n",
            port, port, port);
        std::fclose(f);
    }
    const std::vector<std::string> ortam = ortamHazirla(ekran, ayarKlasoru);
    const std::string gunluk = gecici + "/cikti.txt";

    std::vector<Olcum> olcumler = {{"zelvarb2b, giriş penceresi", program, "Giriş", {}},
                                   {"boş Qt Widgets penceresi", bos, "Boş pencere", {}}};
    std::printf("ekran %s, sunucu yok (kapalı port 127.0.0.1:%d), her biri 1 ısınma + %d ölçüm, sırayla\n",
                ekran.c_str(), port, tekrar);
    std::string hata;
    for (int tur = -1; tur < tekrar && hata.empty(); ++tur) {
        // Alternate which program goes first, so that neither always follows the other.
        for (int k = 0; k < 2 && hata.empty(); ++k) {
            Olcum& o = olcumler[size_t((k + std::max(tur, 0)) % 2)];
            double islemci = 0;
            const std::optional<double> sure = izleyici.olc(o.yol, ortam, o.baslik, gunluk, islemci, hata);
            if (sure && tur >= 0) {
                o.sureler.push_back(*sure);
                o.islemci.push_back(islemci);
            }
            usleep(200 * 1000);
        }
    }
    if (!hata.empty()) {
        std::fprintf(stderr, "ölçüm yapılamadı: %s\n", hata.c_str());
        return 1;
    }
    std::string silme = "rm -rf '" + gecici + "'";
    if (std::system(silme.c_str()) != 0)
        std::fprintf(stderr, "%s silinemedi\n", gecici.c_str());

    std::printf("\nbaşlatmadan pencerenin ekrana gelmesine kadar, ms: ortanca, en az, en çok; işlemci ortancası\n");
    for (const Olcum& o : olcumler)
        std::printf("  %-28s %7.1f %7.1f %7.1f   %7.1f\n", o.ad.c_str(), ortanca(o.sureler),
                    *std::min_element(o.sureler.begin(), o.sureler.end()),
                    *std::max_element(o.sureler.begin(), o.sureler.end()), ortanca(o.islemci));
    const double oran = ortanca(olcumler[0].sureler) / ortanca(olcumler[1].sureler);
    const double islemciOrani = ortanca(olcumler[0].islemci) / ortanca(olcumler[1].islemci);
    std::printf("\noran: %.2f (hedef en çok 1.50)  %s;  işlemci oranı: %.2f\n", oran, oran <= 1.5 ? "TAMAM" : "AŞILDI",
                islemciOrani);
    return 0;
}
