#pragma once

// The command line of zelvarb2b-server:
//   zelvarb2b-server [--data DIR] [--port N] [--web-port N] [--demo [--demo-items N]] [--listen ADDR]
//                    [--client-version N] [--db DB] [--tls-cert FILE --tls-key FILE] [--plain]
//   zelvarb2b-server register [--data DIR] (--id ID | --this-workstation) --user NAME
//                    (--password-stdin | --password-file FILE) --kind K --account CARINO [--db DB]
//   zelvarb2b-server demo-users [--data DIR] [--db DB]
//   zelvarb2b-server outbox [--data DIR] [--db DB]
//   zelvarb2b-server apply-request --number N [--data DIR] [--db DB]

#include <QHostAddress>
#include <QIODevice>
#include <QString>
#include <QStringList>

namespace zelvar::uygulama
{

struct Secenekler {
    enum class Komut { Sun, Kaydet, DemoKullanicilari, GidenKutusu, IstegiUygula, Yardim };
    Komut komut = Komut::Sun;

    QString veriKlasoru; // empty: the user's data location
    QString db;          // empty: the data folder's configuration, else SQLite in the data folder
    // serve
    quint16 port = 9090;
    quint16 webPort = 8080;
    // The demo data (known users and passwords) only when asked for, never on a plain start.
    bool demo = false;
    int demoParca = 3000;
    bool demoParcaVerildi = false;
    QHostAddress adres = QHostAddress::LocalHost;
    int istemciSurumu = 2;
    // TLS identity given by the operator; none makes (once) a self-signed one.
    QString tlsSertifika;
    QString tlsAnahtar;
    bool duz = false; // plain TCP and HTTP: tests only
    // register
    QString bilgisayarId;
    bool buIstasyon = false;
    QString kullanici;
    // The password never comes on the command line, where every user of the machine sees it.
    bool sifreGirdiden = false; // the first line of standard input
    QString sifreDosyasi;       // the first line of this file
    QString sifre;              // read by sifreOku
    int tip = -1;
    int carino = -1;
    // apply-request: the outbox number of a password-change request
    int istekNo = -1;
};

// Reads the arguments after the program name. False with `hata` set for anything unclear.
bool komutSatiriCoz(const QStringList& argumanlar, Secenekler& s, QString& hata);
// Reads the register password from where the options say: the first line of `girdi` (standard
// input) or of the file, without its line end. False with `hata` set when it cannot be read
// or is empty.
bool sifreOku(Secenekler& s, QIODevice& girdi, QString& hata);
QString kullanim();

} // namespace zelvar::uygulama
