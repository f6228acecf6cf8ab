#include "komutsatiri.h"

#include <QFile>
#include <QSet>

namespace zelvar::uygulama
{

namespace
{

bool tamsayi(const QString& ad, const QString& metin, qint64 alt, qint64 ust, qint64& deger, QString& hata)
{
    bool tamam = false;
    deger = metin.toLongLong(&tamam);
    if (!tamam || deger < alt || deger > ust) {
        hata = QStringLiteral("%1 için %2 ile %3 arasında bir tamsayı bekleniyordu: \"%4\"")
                   .arg(ad)
                   .arg(alt)
                   .arg(ust)
                   .arg(metin);
        return false;
    }
    return true;
}

bool adresCoz(const QString& metin, QHostAddress& adres, QString& hata)
{
    if (metin == QLatin1String("localhost")) {
        adres = QHostAddress::LocalHost;
        return true;
    }
    if (metin == QLatin1String("any") || metin == QLatin1String("*")) {
        adres = QHostAddress::Any;
        return true;
    }
    if (!adres.setAddress(metin)) {
        hata = QStringLiteral("--listen için bir IP adresi bekleniyordu: \"%1\"").arg(metin);
        return false;
    }
    return true;
}

} // namespace

bool komutSatiriCoz(const QStringList& argumanlar, Secenekler& s, QString& hata)
{
    s = Secenekler{};
    QStringList a = argumanlar;
    if (!a.isEmpty() && !a.front().startsWith(QLatin1Char('-'))) {
        const QString komut = a.takeFirst();
        if (komut == QLatin1String("register"))
            s.komut = Secenekler::Komut::Kaydet;
        else if (komut == QLatin1String("demo-users"))
            s.komut = Secenekler::Komut::DemoKullanicilari;
        else if (komut == QLatin1String("outbox"))
            s.komut = Secenekler::Komut::GidenKutusu;
        else if (komut == QLatin1String("apply-request"))
            s.komut = Secenekler::Komut::IstegiUygula;
        else if (komut == QLatin1String("help"))
            s.komut = Secenekler::Komut::Yardim;
        else {
            hata = QStringLiteral("Bilinmeyen komut: \"%1\"").arg(komut);
            return false;
        }
    }

    // Options each command accepts; everything takes a value except the flags.
    QSet<QString> gecerli = {QStringLiteral("data"), QStringLiteral("db")};
    const QSet<QString> bayraklar = {QStringLiteral("this-workstation"), QStringLiteral("help"),
                                     QStringLiteral("password-stdin"), QStringLiteral("plain"), QStringLiteral("demo")};
    gecerli << QStringLiteral("help");
    switch (s.komut) {
    case Secenekler::Komut::Sun:
        gecerli << QStringLiteral("port") << QStringLiteral("web-port") << QStringLiteral("demo")
                << QStringLiteral("demo-items") << QStringLiteral("listen") << QStringLiteral("client-version")
                << QStringLiteral("tls-cert") << QStringLiteral("tls-key") << QStringLiteral("plain");
        break;
    case Secenekler::Komut::Kaydet:
        gecerli << QStringLiteral("id") << QStringLiteral("this-workstation") << QStringLiteral("user")
                << QStringLiteral("password-stdin") << QStringLiteral("password-file") << QStringLiteral("kind")
                << QStringLiteral("account");
        break;
    case Secenekler::Komut::IstegiUygula:
        gecerli << QStringLiteral("number");
        break;
    case Secenekler::Komut::DemoKullanicilari:
    case Secenekler::Komut::GidenKutusu:
    case Secenekler::Komut::Yardim:
        break;
    }

    QSet<QString> gorulen;
    for (int i = 0; i < a.size(); ++i) {
        QString arg = a[i];
        if (arg == QLatin1String("-h"))
            arg = QStringLiteral("--help");
        if (!arg.startsWith(QLatin1String("--")) || arg.size() < 3) {
            hata = QStringLiteral("Beklenmeyen argüman: \"%1\"").arg(arg);
            return false;
        }
        QString ad = arg.mid(2);
        QString deger;
        bool degerVar = false;
        const qsizetype esit = ad.indexOf(QLatin1Char('='));
        if (esit >= 0) {
            deger = ad.mid(esit + 1);
            ad.truncate(esit);
            degerVar = true;
        }
        if (ad == QLatin1String("password") && s.komut == Secenekler::Komut::Kaydet) {
            hata = QStringLiteral("--password kullanılmaz (komut satırı makinedeki herkese görünür); parolayı "
                                  "--password-stdin ile standart girdiden ya da --password-file DOSYA ile verin");
            return false;
        }
        if (!gecerli.contains(ad)) {
            hata = QStringLiteral("Bilinmeyen seçenek: --%1").arg(ad);
            return false;
        }
        if (gorulen.contains(ad)) {
            hata = QStringLiteral("--%1 birden çok kez verildi").arg(ad);
            return false;
        }
        gorulen.insert(ad);
        if (bayraklar.contains(ad)) {
            if (degerVar) {
                hata = QStringLiteral("--%1 değer almaz").arg(ad);
                return false;
            }
        } else if (!degerVar) {
            if (i + 1 >= a.size()) {
                hata = QStringLiteral("--%1 için değer eksik").arg(ad);
                return false;
            }
            deger = a[++i];
        }

        qint64 n = 0;
        if (ad == QLatin1String("help")) {
            s.komut = Secenekler::Komut::Yardim;
        } else if (ad == QLatin1String("data")) {
            if (deger.isEmpty()) {
                hata = QStringLiteral("--data için bir klasör bekleniyordu");
                return false;
            }
            s.veriKlasoru = deger;
        } else if (ad == QLatin1String("db")) {
            s.db = deger;
        } else if (ad == QLatin1String("port")) {
            if (!tamsayi(QStringLiteral("--port"), deger, 0, 65535, n, hata))
                return false;
            s.port = quint16(n);
        } else if (ad == QLatin1String("web-port")) {
            if (!tamsayi(QStringLiteral("--web-port"), deger, 0, 65535, n, hata))
                return false;
            s.webPort = quint16(n);
        } else if (ad == QLatin1String("demo")) {
            s.demo = true;
        } else if (ad == QLatin1String("demo-items")) {
            if (!tamsayi(QStringLiteral("--demo-items"), deger, 50, 1000000, n, hata))
                return false;
            s.demoParca = int(n);
            s.demoParcaVerildi = true;
        } else if (ad == QLatin1String("listen")) {
            if (!adresCoz(deger, s.adres, hata))
                return false;
        } else if (ad == QLatin1String("client-version")) {
            if (!tamsayi(QStringLiteral("--client-version"), deger, 1, 1000000, n, hata))
                return false;
            s.istemciSurumu = int(n);
        } else if (ad == QLatin1String("tls-cert")) {
            s.tlsSertifika = deger;
        } else if (ad == QLatin1String("tls-key")) {
            s.tlsAnahtar = deger;
        } else if (ad == QLatin1String("plain")) {
            s.duz = true;
        } else if (ad == QLatin1String("id")) {
            if (deger.trimmed().isEmpty()) {
                hata = QStringLiteral("--id boş olamaz");
                return false;
            }
            s.bilgisayarId = deger;
        } else if (ad == QLatin1String("this-workstation")) {
            s.buIstasyon = true;
        } else if (ad == QLatin1String("user")) {
            s.kullanici = deger;
        } else if (ad == QLatin1String("password-stdin")) {
            s.sifreGirdiden = true;
        } else if (ad == QLatin1String("password-file")) {
            if (deger.isEmpty()) {
                hata = QStringLiteral("--password-file için bir dosya bekleniyordu");
                return false;
            }
            s.sifreDosyasi = deger;
        } else if (ad == QLatin1String("kind")) {
            if (!tamsayi(QStringLiteral("--kind"), deger, 0, 4, n, hata))
                return false;
            s.tip = int(n);
        } else if (ad == QLatin1String("number")) {
            if (!tamsayi(QStringLiteral("--number"), deger, 1, 2147483647, n, hata))
                return false;
            s.istekNo = int(n);
        } else if (ad == QLatin1String("account")) {
            if (!tamsayi(QStringLiteral("--account"), deger, 0, 2147483647, n, hata))
                return false;
            s.carino = int(n);
        }
    }
    if (s.komut == Secenekler::Komut::Yardim)
        return true;
    if (s.komut == Secenekler::Komut::Sun && s.port != 0 && s.port == s.webPort) {
        hata = QStringLiteral("--port ile --web-port aynı olamaz");
        return false;
    }
    if (s.komut == Secenekler::Komut::Sun && s.tlsSertifika.isEmpty() != s.tlsAnahtar.isEmpty()) {
        hata = QStringLiteral("--tls-cert ile --tls-key birlikte verilmeli");
        return false;
    }
    if (s.komut == Secenekler::Komut::Sun && s.duz && !s.tlsSertifika.isEmpty()) {
        hata = QStringLiteral("--plain ile --tls-cert birlikte verilemez");
        return false;
    }
    if (s.komut == Secenekler::Komut::Kaydet) {
        if (s.buIstasyon == !s.bilgisayarId.isEmpty()) {
            hata = QStringLiteral("register için --id ID ya da --this-workstation seçeneklerinden tam biri gerekir");
            return false;
        }
        if (s.kullanici.trimmed().isEmpty()) {
            hata = QStringLiteral("register için --user gerekir");
            return false;
        }
        if (s.sifreGirdiden == !s.sifreDosyasi.isEmpty()) {
            hata = QStringLiteral("register için --password-stdin ya da --password-file DOSYA seçeneklerinden tam biri "
                                  "gerekir");
            return false;
        }
        if (s.tip < 0) {
            hata = QStringLiteral("register için --kind (0-4) gerekir");
            return false;
        }
        if (s.carino < 0) {
            hata = QStringLiteral("register için --account gerekir");
            return false;
        }
    }
    if (s.komut == Secenekler::Komut::IstegiUygula && s.istekNo < 0) {
        hata = QStringLiteral("apply-request için --number N (giden kutusundaki numara) gerekir");
        return false;
    }
    if (s.demoParcaVerildi && !s.demo) {
        hata = QStringLiteral("--demo-items yalnızca --demo ile verilir");
        return false;
    }
    return true;
}

bool sifreOku(Secenekler& s, QIODevice& girdi, QString& hata)
{
    QFile dosya(s.sifreDosyasi);
    QIODevice* kaynak = &girdi;
    if (!s.sifreDosyasi.isEmpty()) {
        if (!dosya.open(QIODevice::ReadOnly)) {
            hata = QStringLiteral("Parola dosyası okunamadı: %1 (%2)").arg(s.sifreDosyasi, dosya.errorString());
            return false;
        }
        kaynak = &dosya;
    }
    QByteArray satir = kaynak->readLine(4096);
    if (satir.endsWith('\n'))
        satir.chop(1);
    if (satir.endsWith('\r'))
        satir.chop(1);
    s.sifre = QString::fromUtf8(satir);
    if (s.sifre.isEmpty()) {
        hata = s.sifreDosyasi.isEmpty() ? QStringLiteral("Standart girdiden parola gelmedi")
                                        : QStringLiteral("Parola dosyası boş: %1").arg(s.sifreDosyasi);
        return false;
    }
    return true;
}

QString kullanim()
{
    return QStringLiteral(
        "Kullanım:\n"
        "  zelvarb2b-server [--data DIR] [--port N] [--web-port N] [--demo [--demo-items N]] [--listen ADDR]\n"
        "                   [--client-version N] [--db DB] [--tls-cert FILE --tls-key FILE] [--plain]\n"
        "      Sunucuyu çalıştırır (varsayılan: port 9090, web 8080, 127.0.0.1). --demo boş bir veri\n"
        "      tabanını bilinen kullanıcı ve parolalarıyla demo verisiyle doldurur (varsayılan 3000\n"
        "      parça); gerçek bir kurulumda kullanılmaz.\n"
        "      --port 0 / --web-port 0 boş bir port seçer. Bağlantılar TLS ile şifrelenir; sertifika\n"
        "      verilmezse veri klasöründe bir kez üretilir ve parmak izi yazılır. --plain şifresiz\n"
        "      TCP/HTTP kullanır (yalnızca testler için).\n"
        "  zelvarb2b-server register [--data DIR] (--id ID | --this-workstation) --user NAME\n"
        "                   (--password-stdin | --password-file FILE) --kind K --account CARINO [--db DB]\n"
        "      Bir bilgisayarı bir kullanıcıya kaydeder ve bilgisayar kimliğini yazar. Parola standart\n"
        "      girdinin ya da dosyanın ilk satırıdır.\n"
        "  zelvarb2b-server demo-users [--data DIR] [--db DB]\n"
        "      Demo kullanıcılarını, şifrelerini ve bilgisayar kimliklerini yazar.\n"
        "  zelvarb2b-server outbox [--data DIR] [--db DB]\n"
        "      Sunucunun gönderdiği bütün mailleri (giden kutusu) eskiden yeniye yazar.\n"
        "  zelvarb2b-server apply-request --number N [--data DIR] [--db DB]\n"
        "      Giden kutusundaki N numaralı şifre değiştirme isteğini uygular: isteğin bilgisayarına\n"
        "      kayıtlı kullanıcı istenen adı ve parolayı alır.\n"
        "DB: sqlite (varsayılan), sqlite:DOSYA ya da postgresql://kullanıcı:parola@sunucu:port/veritabanı\n");
}

} // namespace zelvar::uygulama
