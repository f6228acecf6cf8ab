/*
 * Drives the sign-in window Tgirisform against a local fake JSON server (SahteSunucu) and a
 * scripted list of expected windows (DiyalogSenaryosu). The tests cover the ayar.ini settings
 * file, key handling, the fixed order of server checks, which boxes and windows appear, and how
 * the process ends. Each test points the shared Baglanti at the fake server's port through baglan,
 * shows the window, types or clicks, waits with butunIslerBitsin, then compares the requests,
 * messages, steps and exit codes it recorded. Exits are caught by a hook set in initTestCase, and
 * init resets the connection, record, settings file, keyring and exit work before every test.
 */
#include "diyalogsenaryosu.h"
#include "platform/inimetni.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "remote/baglanti.h"
#include "sahteplatform.h"
#include "sahtesunucu.h"
#include "shell/ayardosyasi.h"
#include "shell/dosyaindir.h"
#include "shell/formistekyeni.h"
#include "shell/girisformu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/hizmetler.h"
#include "widgets/mesgul.h"
#include "widgets/tarayici.h"
#include "yardim_parolakasasi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace zelvar;
using zelvar::test::AtolyePlatformu;

namespace
{

// The text of the warning for a refused name or password; the rows show it also for an account
// whose FAKTIF is not 1.
const QString kHatali = QStringLiteral("Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !");
// The last message when the server cannot be reached, answers with an error, or sends no record.
const QString kBaglantiYok = QStringLiteral("Bağlantı Kurulamadı !");

// A server record for this workstation: a known dealer with version 2 unless changed.
QJsonObject kayitAlanlari(const QJsonObject& degisen = {})
{
    // FBILGISAYARID, FBilgiSayarAdi, FIcip, FDisip and FBilgisayarKullanici differ from the
    // workstation's own values, so a test can tell whether the client kept its own identity or
    // took the server's. The rows that expect OturumAc rely on FVersion 2 equalling
    // Tdosyaindir::kSurum.
    QJsonObject a{{"FBILGISAYARID", "SUNUCUDAKI-ID"},
                  {"FSaticiMail", "selin@zelvar.example"},
                  {"FSirano", 7},
                  {"FCariAdi", "Demir Oto Yedek Parça"},
                  {"FSIFRE", "GİZLİ"},
                  {"FSaticiNo", 3},
                  {"FCARINO", 120},
                  {"FAKTIF", 1},
                  {"FADI", "AHMET"},
                  {"FSaticiTelefon", "0212 555 10 10"},
                  {"Fcarikod", "120.01"},
                  {"FVarmi", true},
                  {"FSaticiAdi", "Selin Kaya"},
                  {"FBilgiSayarAdi", "SUNUCU-PC"},
                  {"FDisip", "8.8.8.8"},
                  {"FIcip", "10.0.0.9"},
                  {"FBilgisayarKullanici", "baskasi"},
                  {"FMusteriTipi", 0},
                  {"FVersion", 2}};
    // Each key in degisen replaces or adds one field; for example {{"FAKTIF", 0}} gives the same
    // record with FAKTIF 0 and every other field unchanged.
    for (auto it = degisen.begin(); it != degisen.end(); ++it)
        a.insert(it.key(), it.value());
    return a;
}

QByteArray kayitJson(const QJsonObject& alanlar)
{
    // The record goes inside a typed envelope with the type name, id 1 and the fields under
    // "fields", written as compact JSON for use as a server result.
    const QJsonObject o{{"type", "baglantiu.TSonucBilgisi"}, {"id", 1}, {"fields", alanlar}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The session token the fake server hands out for an active account; the tests compare the
// connection's session with it.
const QString kAnahtar = QStringLiteral("c2FodGUtb3R1cnVtLWFuYWh0YXJpLTMyLWJheXRsaWs");

QJsonObject istekNesnesi(const QByteArray& istek)
{
    // Input that is not a JSON object gives an empty object, so later value() lookups give
    // undefined values, not errors.
    return QJsonDocument::fromJson(istek).object();
}

QString metotAdi(const QByteArray& istek)
{
    // Keeps only the part after the first dot, e.g. "TServerMethods1.OturumAc" becomes "OturumAc".
    return istekNesnesi(istek).value(QStringLiteral("method")).toString().section(QLatin1Char('.'), 1);
}

// A server that keeps `alanlar` as the account of every workstation, as the reference server
// behaves: BuyukGetir tells only whether the workstation is known and the version; OturumAc
// compares name and password exactly and answers with the record (no password) and a token,
// no token for an account that is not active, nothing for a wrong name or password.
QByteArray girisCevabi(const QByteArray& istek, const QJsonObject& alanlar)
{
    // The version check returns FMusteriTipi 0 whatever the record holds; the customer type
    // reaches the client only through the sign-in answer.
    if (metotAdi(istek) == QLatin1String("BuyukGetir"))
        return SahteSunucu::sonucCevabi(istek,
                                        kayitJson({{"FBILGISAYARID", alanlar.value(QStringLiteral("FBILGISAYARID"))},
                                                   {"FVarmi", alanlar.value(QStringLiteral("FVarmi"))},
                                                   {"FMusteriTipi", 0},
                                                   {"FVersion", alanlar.value(QStringLiteral("FVersion"))}}));
    // Any method other than BuyukGetir is answered as a sign-in. The params are workstation id,
    // name and password. A missing index reads as an empty string, so a record with an empty FADI
    // and FSIFRE matches two empty boxes.
    const QJsonArray p = istekNesnesi(istek).value(QStringLiteral("params")).toArray();
    if (p.at(1).toString() != alanlar.value(QStringLiteral("FADI")).toString() ||
        p.at(2).toString() != alanlar.value(QStringLiteral("FSIFRE")).toString())
        return SahteSunucu::sonucCevabi(istek, "null", "[\"\"]");
    QJsonObject kayit = alanlar;
    // The password field is blanked before the record is sent back, so the client never gets it
    // from the server.
    kayit.insert(QStringLiteral("FSIFRE"), QString());
    // Only FAKTIF exactly 1 earns a token. FAKTIF 0 or 2 gets an empty token, which the rows
    // expect to end in kHatali after the settings are written.
    const QString anahtar = alanlar.value(QStringLiteral("FAKTIF")).toInt() == 1 ? kAnahtar : QString();
    return SahteSunucu::sonucCevabi(istek, kayitJson(kayit), "[\"" + anahtar.toLatin1() + "\"]");
}

SahteSunucu::Cevaplayici girisSunucusu(const QJsonObject& degisen = {})
{
    // The merged record is built once and captured by value, so every request to this server sees
    // the same account.
    return [alanlar = kayitAlanlari(degisen)](const QByteArray& istek, bool&) { return girisCevabi(istek, alanlar); };
}

// The methods the client called, in order.
QStringList metotlar(const SahteSunucu& s)
{
    QStringList l;
    // Requests are listed in the order the server received them, so the result also checks call
    // order.
    for (const QByteArray& istek : s.istekler())
        l << metotAdi(istek);
    return l;
}

// The sign-in window with the staff's dealer choice recorded and scripted.
class IzlenenGiris : public Tgirisform
{
public:
    using Tgirisform::Tgirisform;

    // Filled by CariSec with "carisec" and by the scenario's window handlers with "guncelleme N"
    // or "istek ADDRESS", so a test can compare one ordered list of steps.
    QStringList adimlar;
    // What CariSec reports; false stands for staff closing the dealer choice, which the form
    // answers by ending the process.
    bool cariSecimi = true;

protected:
    // Replaces the dealer choice, so no console opens; in the rows it runs only for customer types
    // 1 and 2 with an active account.
    bool CariSec() override
    {
        adimlar << QStringLiteral("carisec");
        return cariSecimi;
    }
};

// The captions of a box's buttons, and the one that has the focus when it opens.
QStringList dugmeYazilari(const QMessageBox& k)
{
    QStringList r;
    for (QAbstractButton* d : k.buttons())
        r << d->text();
    return r;
}

QString odakliDugme(const QMessageBox& k)
{
    // A box without a default button gives an empty caption, not a crash.
    return k.defaultButton() ? k.defaultButton()->text() : QString();
}

// The steps that open windows, as the tests name them: "guncelleme N" for the update window
// over server version N, "istek ADDRESS" for the request form opened at ADDRESS.
QString guncellemeAdimi(const Tdosyaindir& d)
{
    // Takes the digits between "Version: " and the next "-" in the window's label; a label holding
    // "Version: 3-" gives "guncelleme 3". With no match the step reads "guncelleme " and fails the
    // comparison.
    const QRegularExpression surum(QStringLiteral("Version: (\\d+)-"));
    return QStringLiteral("guncelleme ") + surum.match(d.sLabel1->text()).captured(1);
}

QString istekAdimi(const Tformistekyeni& f)
{
    // FullyEncoded writes a space as %20, which is why the expected address holds "kullanici=%20";
    // the browser path below records the same address with a plain space.
    return QStringLiteral("istek ") + f.sitem->url().toString(QUrl::FullyEncoded);
}

// Typing as the keyboard does, Turkish letters included.
void yaz(QWidget* kutu, const QString& metin)
{
    // Each character goes as a key event carrying its text, so whatever the box does with typed
    // input runs, which setText would skip.
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, kutu, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

quint16 kapaliPort()
{
    // Port 0 lets the system pick a free port. Closing it at once leaves a port where connections
    // are refused, which stands for an unreachable server or a failing download.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

} // namespace

class TstGirisFormu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Yapilandirma y;
        // The form is expected to put this host on the connection. init leaves "yanlis.example"
        // there, and denetimSirasi checks that it was replaced.
        y.sunucuHost = QStringLiteral("127.0.0.1");
        // The base of the request-form address that the rows expect.
        y.webTaban = QStringLiteral("https://www.zelvar.example/");
        // Update downloads go to a closed port, so the real update window fails with "Connection
        // refused".
        y.guncellemeHost = QStringLiteral("127.0.0.1:%1").arg(kapaliPort());
        Yapilandirma::setGecerli(y);
        // Exit calls are recorded in m_cikislar instead of ending the test process.
        setCikisYakalayici([this](int kod) { m_cikislar << kod; });
        // The connection wait is replaced with one that does nothing, so the tests do not pause.
        setBaglantiBeklemesi([](int) {});
    }

    void init()
    {
        m_cikislar.clear();
        m_bilgi = TSonucBilgisi();
        // A fresh connection for every test: a wrong host and a closed port until baglan sets the
        // fake server's port.
        m_bagc = std::make_unique<Baglanti>();
        m_bagc->Params()[QStringLiteral("HostName")] = QStringLiteral("yanlis.example");
        m_bagc->Params()[QStringLiteral("Port")] = QString::number(kapaliPort());
        // Every test starts with no ayar.ini, so a file found later was written by the code under
        // test.
        QFile::remove(ayarDosyasiYolu());
        // An empty in-memory keyring, present unless a test sets yok.
        testKasasi() = BellekKasasi();
        setCikisIsi({});
    }

    // Ends the scenario of expected windows after every test.
    void cleanup() { m_pencereler.bitti(); }

    void cleanupTestCase()
    {
        // Clears both hooks at the end of the run.
        setCikisYakalayici({});
        setBaglantiBeklemesi({});
    }

    // ---- ayar.ini -------------------------------------------------------------------------

    void ayarTurkceHarflerleGidipGelir()
    {
        const QString yol = ayarDosyasiYolu();
        // The password has leading and trailing spaces, ';', '#' and double quotes, characters
        // that INI readers treat as comments or quoting, so the round trip shows the writer quotes
        // the value.
        const GirisAyari yazilan{QStringLiteral("ŞÜKRÜ ÇAĞLAR"), QStringLiteral("  ĞİZLİ;#1 \"x\" "), false};
        QVERIFY(girisAyariYaz(yazilan, yol));
        const auto okunan = girisAyariOku(yol);
        QVERIFY(okunan);
        QCOMPARE(okunan->isim, yazilan.isim);
        QCOMPARE(okunan->sifre, yazilan.sifre);
        QCOMPARE(okunan->hatirla, false);

        // A plain UTF-8 file with the key written as it is, not escaped.
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray ham = f.readAll();
        // The file must not start with a UTF-8 byte order mark.
        QVERIFY(!ham.startsWith("\xEF\xBB\xBF"));
        // The value with special characters is wrapped in outer quotes, its inner quotes stay as
        // they are, and the key "hatırla" is written in its own non-ASCII letters.
        QCOMPARE(QString::fromUtf8(ham),
                 QStringLiteral("[kullanici]\nisim=ŞÜKRÜ ÇAĞLAR\nsifre=\"  ĞİZLİ;#1 \"x\" \"\nhatırla=0\n"));

        // Another INI reader finds the same section, keys and values.
        QSettings s(yol, QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("kullanici/isim")).toString(), yazilan.isim);
        QCOMPARE(s.value(QStringLiteral("kullanici/hatırla")).toString(), QStringLiteral("0"));
    }

    // The password's file and its folder are the user's alone, also when they existed open.
    void ayarDosyasiKullaniciyaOzel()
    {
        const QString yol = ayarDosyasiYolu();
        const QString klasor = QFileInfo(yol).absolutePath();
        // In Qt's permission flags, 0x7755 lets group and others read and enter the folder; 0x6644
        // below lets them read the file. Both must be gone after the write.
        QDir().mkpath(klasor);
        QFile::setPermissions(klasor, QFileDevice::Permissions(0x7755));
        {
            QFile eski(yol);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("[kullanici]\nisim=x\n");
        }
        QFile::setPermissions(yol, QFileDevice::Permissions(0x6644));
        QVERIFY(girisAyariYaz({QStringLiteral("ALİ"), QStringLiteral("gizli"), true}, yol));
        // Every group and other bit; the mask of the file and of the folder must come out empty.
        const auto digerleri = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(yol) & digerleri, QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(klasor) & digerleri, QFileDevice::Permissions());
        // Narrowing the permissions must not stop the owner from reading the file back.
        QVERIFY(girisAyariOku(yol));
    }

    void ayarYazarkenDigerSatirlariKorur()
    {
        const QString yol = ayarDosyasiYolu();
        {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A hand-written file with CRLF endings, a comment line, sections before and after,
            // the section name in capitals and a capitalised key with spaces around '='.
            f.write("; elle yazildi\r\n[genel]\r\ntema=koyu\r\n\r\n[KULLANICI]\r\nISIM = "
                    "ESKİ\r\nbaska=1\r\n\r\n[son]\r\na=b\r\n");
        }
        QVERIFY(girisAyariYaz({QStringLiteral("YENİ"), QStringLiteral("Ş1"), true}, yol));
        IniMetni ini;
        QVERIFY(ini.oku(yol));
        // CRLF becomes LF. The section is matched without regard to case, "ISIM = ESKİ" is
        // rewritten in place as "isim=YENİ", the unknown key "baska" stays, the missing keys are
        // added at the end of the section before its blank line, and other sections are untouched.
        QCOMPARE(ini.metin(), QStringLiteral("; elle yazildi\n[genel]\ntema=koyu\n\n[KULLANICI]\nisim=YENİ\nbaska=1\n"
                                             "sifre=Ş1\nhatırla=1\n\n[son]\na=b\n"));
        QCOMPARE(ini.deger(u"genel", u"tema"), QStringLiteral("koyu"));
    }

    void ayarOkunamayanAnahtarlarVarsayilanVerir_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<bool>("hatirla");
        QTest::addColumn<QString>("isim");
        // Only "0" and "false" clear the flag; a missing key, a word like "evet" or another number
        // such as 5 leave the default, which is checked.
        QTest::newRow("anahtarlar yok") << QByteArray("[baska]\nisim=X\n") << true << QString();
        QTest::newRow("sayı olmayan bayrak")
            << QByteArray("[kullanici]\nisim=ALİ\nhatırla=evet\n") << true << QStringLiteral("ALİ");
        QTest::newRow("sıfır") << QByteArray("[kullanici]\nisim=ALİ\nhatırla=0\n") << false << QStringLiteral("ALİ");
        QTest::newRow("başka sayı işaretli") << QByteArray("[kullanici]\nhatırla=5\n") << true << QString();
        QTest::newRow("başka yazıcının false'u") << QByteArray("[kullanici]\nhatırla=false\n") << false << QString();
        // Invalid UTF-8, a line that is only '=', an unclosed section header and a key with no '='
        // must not stop the reader.
        QTest::newRow("bozuk satırlar") << QByteArray("\xff\xfe garbage\n=\n[kullanici\nisim\n") << true << QString();
        QTest::newRow("boş dosya") << QByteArray() << true << QString();
    }

    void ayarOkunamayanAnahtarlarVarsayilanVerir()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(bool, hatirla);
        QFETCH(QString, isim);
        const QString yol = ayarDosyasiYolu();
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(icerik);
        f.close();
        const auto a = girisAyariOku(yol);
        // Any file that exists gives a value, even when it is empty or broken.
        QVERIFY(a);
        QCOMPARE(a->hatirla, hatirla);
        QCOMPARE(a->isim, isim);
        QCOMPARE(a->sifre, QString());
    }

    void ayarDosyasiYoksaKutularBosVeIsaretli()
    {
        // With no file the reader returns nothing, and the window falls back to empty boxes with
        // "Beni hatırla" checked.
        QVERIFY(!girisAyariOku());
        IzlenenGiris g;
        QVERIFY(g.benihatirla->isChecked());
        QVERIFY(g.adi->text().isEmpty());
        QVERIFY(g.sifre->text().isEmpty());
    }

    // ---- the window and its keys -------------------------------------------------------------

    void pencereDuzeni()
    {
        IzlenenGiris g;
        QCOMPARE(g.windowTitle(), QStringLiteral("Giriş"));
        QCOMPARE(g.size(), QSize(368, 550));
        // The workstation identifier reported by the test platform.
        QCOMPARE(g.idsi, QStringLiteral("WD-123456"));
        QCOMPARE(g.Button1->text(), QStringLiteral("Giriş"));
        QCOMPARE(g.Button2->text(), QStringLiteral("Vazgeç"));
        QCOMPARE(g.benihatirla->text(), QStringLiteral("Beni hatırla"));
        QCOMPARE(g.sifre->echoMode(), QLineEdit::Password);
        // The animation stays hidden until an attempt starts.
        QVERIFY(!g.RxGIFAnimator1->isVisibleTo(&g));
        // The external address the form reports; in denetimSirasi this value ends up in the
        // record's Disip.
        QCOMPARE(Tgirisform::DisIpAl(), QStringLiteral("127.0.0.1"));
    }

    void kutularBuyukHarfAlir()
    {
        IzlenenGiris g;
        goster(g);
        // Turkish capitals: i becomes İ and ı becomes I, so "ali ışık" gives "ALİ IŞIK", not the
        // "ALI IŞIK" of Qt's default toUpper.
        yaz(g.adi, QStringLiteral("ali ışık"));
        QCOMPARE(g.adi->text(), QStringLiteral("ALİ IŞIK"));
        yaz(g.sifre, QStringLiteral("gizli1"));
        QCOMPARE(g.sifre->text(), QStringLiteral("GİZLİ1"));
    }

    // What ayar.ini holds reaches the boxes as typing would have put it there: in capitals,
    // with the Turkish pairs, so a file written by hand or by another program still signs in.
    void ayardanGelenlerBuyukHarfli()
    {
        // Lower-case values, as a file written by hand might hold.
        QVERIFY(girisAyariYaz({QStringLiteral("ali ışık"), QStringLiteral("gizli1"), true}, ayarDosyasiYolu()));
        IzlenenGiris g;
        QCOMPARE(g.adi->text(), QStringLiteral("ALİ IŞIK"));
        QCOMPARE(g.sifre->text(), QStringLiteral("GİZLİ1"));
    }

    void bosKutudaEnter_data()
    {
        QTest::addColumn<bool>("sifreKutusu");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("boş ad") << false << QString() << "Lütfen kullanıcı adını giriniz !";
        // A box of spaces counts as empty.
        QTest::newRow("boşluklu ad") << false << "   "
                                     << "Lütfen kullanıcı adını giriniz !";
        QTest::newRow("boş şifre") << true << QString() << "Lütfen kullanıcı şifresini giriniz !";
        QTest::newRow("boşluklu şifre") << true << "  "
                                        << "Lütfen kullanıcı şifresini giriniz !";
    }

    void bosKutudaEnter()
    {
        QFETCH(bool, sifreKutusu);
        QFETCH(QString, metin);
        QFETCH(QString, mesaj);
        SahteSunucu sunucu(girisSunucusu());
        IzlenenGiris g;
        baglan(g, sunucu.port());
        goster(g);
        // The other box holds a valid value, so only the box under test is empty.
        g.adi->setText(sifreKutusu ? QStringLiteral("AHMET") : metin);
        g.sifre->setText(sifreKutusu ? metin : QStringLiteral("GİZLİ"));
        QLineEdit* kutu = sifreKutusu ? g.sifre : g.adi;
        kutu->setFocus();
        // The platform's plain warning box, not the program's Turkish dialog.
        m_pencereler.mesaj(mesaj).yap([](QMessageBox& k) {
            QCOMPARE(k.icon(), QMessageBox::Warning);
            QVERIFY(k.windowTitle() != QStringLiteral("Uyarı"));
            QVERIFY(!dugmeYazilari(k).contains(QStringLiteral("Tamam")));
        });
        QTest::keyClick(kutu, Qt::Key_Return);
        QVERIFY(m_pencereler.bitti());
        // The focus stays in the empty box and its text is selected; for an empty box that
        // selection is empty.
        QVERIFY(kutu->hasFocus());
        QCOMPARE(kutu->selectedText(), metin);
        // No attempt: the button is untouched and the server never asked.
        QCOMPARE(g.Button1->text(), QStringLiteral("Giriş"));
        QVERIFY(g.Button1->isEnabled());
        // Waits for any pending work, so a request sent late would still show up in the next
        // check.
        QVERIFY(butunIslerBitsin(5000));
        QVERIFY(sunucu.istekler().isEmpty());
        QVERIFY(g.isVisible());
        QVERIFY(m_cikislar.isEmpty());
    }

    void doluKutulardaEnter()
    {
        SahteSunucu sunucu(girisSunucusu());
        IzlenenGiris g;
        baglan(g, sunucu.port());
        goster(g);
        g.adi->setText(QStringLiteral("AHMET"));
        g.sifre->setText(QStringLiteral("YANLIŞ"));
        g.adi->setFocus();
        // Enter in the name box only moves on to the password box and selects its text.
        QTest::keyClick(g.adi, Qt::Key_Return);
        QVERIFY(g.sifre->hasFocus());
        QCOMPARE(g.sifre->selectedText(), QStringLiteral("YANLIŞ"));

        // Enter in the password box makes the attempt; a second Enter meanwhile does not.
        m_pencereler.mesaj(kHatali);
        QTest::keyClick(g.sifre, Qt::Key_Return);
        // While the attempt runs, the button shows "Bağlanıyor...", is disabled and the animation
        // runs.
        QCOMPARE(g.Button1->text(), QStringLiteral("Bağlanıyor..."));
        QVERIFY(!g.Button1->isEnabled());
        QVERIFY(g.RxGIFAnimator1->calisiyor());
        QTest::keyClick(g.sifre, Qt::Key_Return);
        QVERIFY(butunIslerBitsin(10000));
        // Exactly one version check and one sign-in, so the second Enter started nothing.
        QCOMPARE(metotlar(sunucu), (QStringList{QStringLiteral("BuyukGetir"), QStringLiteral("OturumAc")}));
        QVERIFY(m_pencereler.bitti());
    }

    void reddedilinceDugmeGirisUnlemVeAdSecili()
    {
        SahteSunucu sunucu(girisSunucusu());
        IzlenenGiris g;
        baglan(g, sunucu.port());
        goster(g);
        g.adi->setText(QStringLiteral("AHMET"));
        g.sifre->setText(QStringLiteral("YANLIŞ"));
        // A refused name gets the program's own "Uyarı" box, with "Tamam" as its only button and
        // its default.
        m_pencereler.mesaj(kHatali).baslik(QStringLiteral("Uyarı")).yap([](QMessageBox& k) {
            QCOMPARE(dugmeYazilari(k), QStringList{QStringLiteral("Tamam")});
            QCOMPARE(odakliDugme(k), QStringLiteral("Tamam"));
        });
        QTest::mouseClick(g.Button1, Qt::LeftButton);
        QVERIFY(butunIslerBitsin(10000));

        QVERIFY(m_pencereler.bitti());
        // After a refusal the button reads "Giriş!", is enabled again, and the name is selected
        // for retyping.
        QCOMPARE(g.Button1->text(), QStringLiteral("Giriş!"));
        QVERIFY(g.Button1->isEnabled());
        QCOMPARE(g.adi->selectedText(), QStringLiteral("AHMET"));
        QVERIFY(g.adi->hasFocus());
        QVERIFY(!g.RxGIFAnimator1->calisiyor());
        QVERIFY(g.isVisible());
        QVERIFY(m_cikislar.isEmpty());
        // A wrong name or password writes no settings file.
        QVERIFY(!QFile::exists(ayarDosyasiYolu()));

        // The user tries again and gets in.
        g.sifre->setText(QStringLiteral("GİZLİ"));
        QTest::mouseClick(g.Button1, Qt::LeftButton);
        QVERIFY(butunIslerBitsin(10000));
        QCOMPARE(g.result(), int(QDialog::Accepted));
        // A new attempt repeats the version check before signing in.
        QCOMPARE(metotlar(sunucu).count(QStringLiteral("BuyukGetir")), 2);
        // The session reaches the main connection only after a successful sign-in.
        QCOMPARE(m_bagc->oturum(), kAnahtar);
    }

    void ikiKutuBosGirisYineDener()
    {
        SahteSunucu sunucu(girisSunucusu());
        IzlenenGiris g;
        baglan(g, sunucu.port());
        goster(g);
        m_pencereler.mesaj(kHatali);
        // Unlike Enter, the button makes an attempt even with both boxes empty.
        QTest::mouseClick(g.Button1, Qt::LeftButton);
        QVERIFY(butunIslerBitsin(10000));
        QCOMPARE(sunucu.istekler().size(), 2);
        const QJsonObject istek = istekNesnesi(sunucu.istekler()[0]);
        QCOMPARE(istek.value(QStringLiteral("method")).toString(), QStringLiteral("TServerMethods1.BuyukGetir"));
        // The version check sends only the workstation identifier.
        QCOMPARE(istek.value(QStringLiteral("params")).toArray(), QJsonArray{QStringLiteral("WD-123456")});
        const QJsonObject giris = istekNesnesi(sunucu.istekler()[1]);
        QCOMPARE(giris.value(QStringLiteral("method")).toString(), QStringLiteral("TServerMethods1.OturumAc"));
        QCOMPARE(giris.value(QStringLiteral("params")).toArray(),
                 (QJsonArray{QStringLiteral("WD-123456"), QString(), QString()}));
        QVERIFY(m_pencereler.bitti());
    }

    void kucukHarfliSifreHicEslesmez()
    {
        SahteSunucu sunucu([](const QByteArray& istek, bool&) {
            // The account's password is stored in lower case.
            return girisCevabi(istek, kayitAlanlari({{"FSIFRE", "gizli"}}));
        });
        IzlenenGiris g;
        baglan(g, sunucu.port());
        goster(g);
        yaz(g.adi, QStringLiteral("AHMET"));
        yaz(g.sifre, QStringLiteral("gizli"));
        // Typing capitalises the password, so it never matches a lower-case stored password
        // exactly and the sign-in is refused.
        QCOMPARE(g.sifre->text(), QStringLiteral("GİZLİ"));
        m_pencereler.mesaj(kHatali);
        QTest::mouseClick(g.Button1, Qt::LeftButton);
        QVERIFY(butunIslerBitsin(10000));
        QVERIFY(m_pencereler.bitti());
        QVERIFY(g.result() != QDialog::Accepted);
    }

    // The checks run in a fixed order: connection, version, unknown workstation, name and
    // password, active flag; staff then choose their dealer.
    void denetimSirasi_data()
    {
        QTest::addColumn<QString>("sunucu"); // "kayit", "yok", "hata", "bos"
        QTest::addColumn<QJsonObject>("alanlar");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QStringList>("adimlar");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<bool>("girdi");
        QTest::addColumn<bool>("surecBitti");
        QTest::addColumn<bool>("ayarYazildi");

        const QString adim = QStringLiteral("AHMET");
        const QString dogru = QStringLiteral("GİZLİ");
        const QStringList yok;
        // The request-form address: carino 0, a single space as the user, and the workstation id.
        const QString istek =
            QStringLiteral("istek https://www.zelvar.example/formmailgonder.aspx?carino=0&kullanici=%20&id=WD-123456");
        QTest::newRow("sunucuya ulaşılamıyor")
            << "yok" << QJsonObject() << adim << dogru << yok << QStringList{kBaglantiYok} << false << false << false;
        QTest::newRow("çağrı hata verdi")
            << "hata" << QJsonObject() << adim << dogru << yok
            << QStringList{QStringLiteral("Stok veritabanı kilitli"), kBaglantiYok} << false << false << false;
        QTest::newRow("kayıt gelmedi") << "bos" << QJsonObject() << adim << dogru << yok
                                       << QStringList{QStringLiteral("Sunucu bu bilgisayar için bir kayıt göndermedi."),
                                                      kBaglantiYok}
                                       << false << false << false;
        // Wrong name and password and an unknown workstation still show only the update window,
        // because the version is checked before both; the process then ends.
        QTest::newRow("sürüm 3 önce gelir")
            << "kayit" << QJsonObject{{"FVersion", 3}, {"FVarmi", false}} << "X"
            << "Y" << QStringList{QStringLiteral("guncelleme 3")} << QStringList() << false << true << false;
        // An older version is never installed: a signed setup program of the past cannot take
        // the program back.
        QTest::newRow("sürüm 1: geri gidilmez")
            << "kayit" << QJsonObject{{"FVersion", 1}} << adim << dogru << yok
            << QStringList{Tdosyaindir::eskiSurumMesaji(1)} << false << false << false;
        QTest::newRow("tanınmayan bilgisayar") << "kayit" << QJsonObject{{"FVarmi", false}} << adim << dogru
                                               << QStringList{istek} << QStringList() << false << true << false;
        QTest::newRow("yanlış şifre") << "kayit" << QJsonObject() << adim << "GIZLI" << yok << QStringList{kHatali}
                                      << false << false << false;
        QTest::newRow("yanlış ad") << "kayit" << QJsonObject() << "AHMED" << dogru << yok << QStringList{kHatali}
                                   << false << false << false;
        // The settings are written for an inactive account too, so the write comes after the name
        // and password match but before the active flag check.
        QTest::newRow("pasif hesap, ayar yine yazılır") << "kayit" << QJsonObject{{"FAKTIF", 0}} << adim << dogru << yok
                                                        << QStringList{kHatali} << false << false << true;
        QTest::newRow("AKTIF 2 de reddedilir") << "kayit" << QJsonObject{{"FAKTIF", 2}} << adim << dogru << yok
                                               << QStringList{kHatali} << false << false << true;
        // An inactive staff account is refused before any dealer choice opens.
        QTest::newRow("pasif personel seçim yapmaz")
            << "kayit" << QJsonObject{{"FAKTIF", 0}, {"FMusteriTipi", 1}} << adim << dogru << yok
            << QStringList{kHatali} << false << false << true;
        // Customer types 0, 3 and 4 enter directly; 1 and 2 first go through CariSec.
        QTest::newRow("bayi 0") << "kayit" << QJsonObject() << adim << dogru << yok << QStringList() << true << false
                                << true;
        QTest::newRow("bayi 3") << "kayit" << QJsonObject{{"FMusteriTipi", 3}} << adim << dogru << yok << QStringList()
                                << true << false << true;
        QTest::newRow("bayi 4") << "kayit" << QJsonObject{{"FMusteriTipi", 4}} << adim << dogru << yok << QStringList()
                                << true << false << true;
        QTest::newRow("personel 1") << "kayit" << QJsonObject{{"FMusteriTipi", 1}} << adim << dogru
                                    << QStringList{QStringLiteral("carisec")} << QStringList() << true << false << true;
        QTest::newRow("personel 2") << "kayit" << QJsonObject{{"FMusteriTipi", 2}} << adim << dogru
                                    << QStringList{QStringLiteral("carisec")} << QStringList() << true << false << true;
        QTest::newRow("boş ad ve şifreli kayıt boş kutularla eşleşir")
            << "kayit" << QJsonObject{{"FADI", ""}, {"FSIFRE", ""}} << QString() << QString() << yok << QStringList()
            << true << false << true;
    }

    void denetimSirasi()
    {
        QFETCH(QString, sunucu);
        QFETCH(QJsonObject, alanlar);
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QFETCH(QStringList, adimlar);
        QFETCH(QStringList, mesajlar);
        QFETCH(bool, girdi);
        QFETCH(bool, surecBitti);
        QFETCH(bool, ayarYazildi);

        // Captures the row's values by reference. "hata" answers with a server error frame
        // carrying the request's id, "bos" with a null result, and anything else with the row's
        // record.
        SahteSunucu s([&](const QByteArray& istek, bool&) -> QByteArray {
            if (sunucu == QLatin1String("hata"))
                return SahteSunucu::cerceve(
                    "{\"id\":" + QByteArray::number(SahteSunucu::istekNo(istek)) +
                    R"(,"error":{"class":"EServerError","message":"Stok veritabanı kilitli"}})");
            if (sunucu == QLatin1String("bos"))
                return SahteSunucu::sonucCevabi(istek, "null");
            return girisCevabi(istek, kayitAlanlari(alanlar));
        });
        IzlenenGiris g;
        // The "yok" row points at a closed port, so the connection itself fails.
        baglan(g, sunucu == QLatin1String("yok") ? kapaliPort() : s.port());
        goster(g);
        g.adi->setText(ad);
        g.sifre->setText(sifre);
        // Handlers are registered only for the windows a row expects; each handler adds its step
        // to g.adimlar, so the order of steps is compared later.
        for (const QString& adim : adimlar) {
            if (adim.startsWith(QLatin1String("guncelleme")))
                m_pencereler.pencere<Tdosyaindir>([&g](Tdosyaindir& d) { g.adimlar << guncellemeAdimi(d); });
            else if (adim.startsWith(QLatin1String("istek")))
                m_pencereler.pencere<Tformistekyeni>([&g](Tformistekyeni& f) { g.adimlar << istekAdimi(f); });
        }
        // Connection trouble is an error, a refused name a warning; a server's own text comes
        // first in a plain box.
        for (qsizetype i = 0; i < mesajlar.size(); ++i) {
            // The last box gets the title "Uyarı" for a refused name and "Hata" otherwise. Earlier
            // boxes carry the server's own text and must not be titled "Hata".
            auto kutu = m_pencereler.mesaj(mesajlar[i]);
            if (i == mesajlar.size() - 1)
                kutu.baslik(mesajlar[i] == kHatali ? QStringLiteral("Uyarı") : QStringLiteral("Hata"));
            else
                kutu.yap([](QMessageBox& k) { QVERIFY(k.windowTitle() != QStringLiteral("Hata")); });
        }
        QTest::mouseClick(g.Button1, Qt::LeftButton);
        QVERIFY(butunIslerBitsin(10000));

        QVERIFY(m_pencereler.bitti());
        QCOMPARE(g.adimlar, adimlar);
        // The button caption is checked only when a message shows that the attempt failed.
        if (!mesajlar.isEmpty()) {
            QCOMPARE(g.Button1->text(), QStringLiteral("Giriş!"));
            QVERIFY(g.Button1->isEnabled());
        }
        QCOMPARE(g.result() == QDialog::Accepted, girdi);
        // The update and request paths end the process exactly once with code 0; every other path
        // leaves it running.
        QCOMPARE(m_cikislar, surecBitti ? QList<int>{0} : QList<int>{});
        QCOMPARE(g.surecBitirildi(), surecBitti);
        QCOMPARE(QFile::exists(ayarDosyasiYolu()), ayarYazildi);
        // Whenever the server was reachable, the form has replaced the wrong host set in init with
        // the configured one.
        if (sunucu != QLatin1String("yok"))
            QCOMPARE(m_bagc->Params().value(QStringLiteral("HostName")), QStringLiteral("127.0.0.1"));
        // Name and password leave this machine only when this version may sign in and the
        // workstation is known; sign-in itself carries no session. Only a successful sign-in
        // puts the session on the main connection.
        const bool gonderildi =
            sunucu == QLatin1String("kayit") &&
            alanlar.value(QStringLiteral("FVersion")).toInt(Tdosyaindir::kSurum) == Tdosyaindir::kSurum &&
            adimlar.filter(QStringLiteral("guncelleme")).isEmpty() && adimlar.filter(QStringLiteral("istek")).isEmpty();
        QCOMPARE(metotlar(s).contains(QStringLiteral("OturumAc")), gonderildi);
        // Neither the version check nor the sign-in carries a session.
        for (const QByteArray& istek : s.istekler())
            QVERIFY(!istekNesnesi(istek).contains(QStringLiteral("session")));
        QCOMPARE(m_bagc->oturum(), girdi ? kAnahtar : QString());

        if (girdi) {
            // The server's record, with this workstation's own identity fields.
            QCOMPARE(m_bilgi.ADI(), alanlar.value(QStringLiteral("FADI")).toString(QStringLiteral("AHMET")));
            QCOMPARE(m_bilgi.CARINO(), 120);
            QCOMPARE(m_bilgi.CariAdi(), QStringLiteral("Demir Oto Yedek Parça"));
            QCOMPARE(m_bilgi.BILGISAYARID(), QStringLiteral("WD-123456"));
            QCOMPARE(m_bilgi.BilgiSayarAdi(), QStringLiteral("ATOLYE-PC"));
            QCOMPARE(m_bilgi.BilgisayarKullanici(), QStringLiteral("usta"));
            QCOMPARE(m_bilgi.Icip(), QStringLiteral("192.168.1.20"));
            QCOMPARE(m_bilgi.Disip(), QStringLiteral("127.0.0.1"));
        }
    }

    void personelCariSecimindenVazgecerseSurecBiter()
    {
        // Customer type 2 sends the account through the dealer choice.
        SahteSunucu s([](const QByteArray& istek, bool&) {
            return girisCevabi(istek, kayitAlanlari({{"FMusteriTipi", 2}}));
        });
        IzlenenGiris g;
        g.cariSecimi = false;
        baglan(g, s.port());
        goster(g);
        g.adi->setText(QStringLiteral("AHMET"));
        g.sifre->setText(QStringLiteral("GİZLİ"));
        QTest::mouseClick(g.Button1, Qt::LeftButton);
        QVERIFY(butunIslerBitsin(10000));
        // The choice was offered once, and refusing it ends the process with 0 and hides the
        // window without accepting.
        QCOMPARE(g.adimlar, QStringList{QStringLiteral("carisec")});
        QCOMPARE(m_cikislar, QList<int>{0});
        QVERIFY(g.result() != QDialog::Accepted);
        QVERIFY(!g.isVisible());
    }

    // The console itself, as the sign-in window runs it: what it is given, and each way out.
    void personelKonsolu_data()
    {
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<bool>("girdi");
        QTest::newRow("cari seçildi") << int(CariSecimHizmeti::Sonuc::Secildi) << true;
        QTest::newRow("kapatıldı") << int(CariSecimHizmeti::Sonuc::Kapatildi) << false;
        // "Vazgeç" in the console has ended the program already: not a second time.
        QTest::newRow("vazgeçildi") << int(CariSecimHizmeti::Sonuc::SurecBitti) << false;
    }

    void personelKonsolu()
    {
        QFETCH(int, sonuc);
        QFETCH(bool, girdi);
        // A console that records what the form passes in and returns the scripted result.
        struct Konsol : CariSecimHizmeti {
            Sonuc sonuc = Sonuc::Secildi;
            QWidget* sahip = nullptr;
            Baglanti* bag = nullptr;
            TSonucBilgisi* bilgi = nullptr;
            Sonuc cariSec(QWidget* s, Baglanti& b, TSonucBilgisi& k) override
            {
                sahip = s;
                bag = &b;
                bilgi = &k;
                // Selecting a dealer changes CARINO to 7, so the test can see that the form keeps
                // the console's change.
                if (sonuc == Sonuc::Secildi)
                    k.setCARINO(7);
                // The console ends the program itself on this path, so a second exit from the form
                // would show up as two codes.
                if (sonuc == Sonuc::SurecBitti)
                    ProgramiSonlandir(0);
                return sonuc;
            }
        } konsol;
        konsol.sonuc = CariSecimHizmeti::Sonuc(sonuc);
        SahteSunucu s(girisSunucusu({{"FMusteriTipi", 1}}));
        // A plain Tgirisform, so the dealer choice goes through cariSecici instead of
        // IzlenenGiris's override.
        Tgirisform g;
        baglan(g, s.port());
        g.cariSecici = &konsol;
        goster(g);
        g.adi->setText(QStringLiteral("AHMET"));
        g.sifre->setText(QStringLiteral("GİZLİ"));
        QTest::mouseClick(g.Button1, Qt::LeftButton);
        QVERIFY(butunIslerBitsin(10000));
        // The console gets the sign-in window as its owner, and the same connection and record
        // that baglan gave the form.
        QCOMPARE(konsol.sahip, &g);
        QCOMPARE(konsol.bag, m_bagc.get());
        QCOMPARE(konsol.bilgi, &m_bilgi);
        QCOMPARE(g.result() == QDialog::Accepted, girdi);
        // Without a selection, the record keeps the server's CARINO of 120.
        QCOMPARE(m_bilgi.CARINO(), girdi ? 7 : 120);
        // Closing the console makes the form end the process with 0. After "vazgeçildi" the
        // console has already exited, and the list still holds a single 0.
        QCOMPARE(m_cikislar, girdi ? QList<int>{} : QList<int>{0});
    }

    // "Beni hatırla" decides only what the next start fills in; the name and password are
    // written either way.
    void beniHatirla_data()
    {
        QTest::addColumn<bool>("hatirla");
        QTest::newRow("işaretsiz") << false;
        QTest::newRow("işaretli") << true;
    }

    // ayar.ini never holds the password: with "Beni hatırla" it goes to the keyring, without
    // it nowhere (and a password remembered before is taken out of the keyring).
    void beniHatirla()
    {
        QFETCH(bool, hatirla);
        // A password remembered earlier, which must be replaced or removed.
        testKasasi().parola = QStringLiteral("ESKİ");
        SahteSunucu s([](const QByteArray& istek, bool&) {
            return girisCevabi(istek, kayitAlanlari({{"FADI", "ŞÜKRÜ"}, {"FSIFRE", "ÇĞ1"}}));
        });
        {
            // The window is destroyed at the end of this block, before the settings are read.
            IzlenenGiris g;
            baglan(g, s.port());
            goster(g);
            g.benihatirla->setChecked(hatirla);
            g.adi->setText(QStringLiteral("ŞÜKRÜ"));
            g.sifre->setText(QStringLiteral("ÇĞ1"));
            QTest::mouseClick(g.Button1, Qt::LeftButton);
            QVERIFY(butunIslerBitsin(10000));
            QCOMPARE(g.result(), int(QDialog::Accepted));
        }
        const auto a = girisAyariOku();
        QVERIFY(a);
        QCOMPARE(a->isim, QStringLiteral("ŞÜKRÜ"));
        // The password never reaches the file, neither as a key nor anywhere in its text.
        QCOMPARE(a->sifre, QString());
        QCOMPARE(a->hatirla, hatirla);
        QFile dosya(ayarDosyasiYolu());
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        QVERIFY(!QString::fromUtf8(dosya.readAll()).contains(QStringLiteral("ÇĞ1")));
        // With the box checked the keyring holds the new password; without it the old "ESKİ" is
        // removed as well.
        QCOMPARE(testKasasi().parola, hatirla ? std::optional<QString>(QStringLiteral("ÇĞ1")) : std::nullopt);

        // A new window reads what the last one stored: name and password only when "Beni hatırla"
        // was checked.
        IzlenenGiris sonraki;
        QCOMPARE(sonraki.benihatirla->isChecked(), hatirla);
        QCOMPARE(sonraki.adi->text(), hatirla ? QStringLiteral("ŞÜKRÜ") : QString());
        QCOMPARE(sonraki.sifre->text(), hatirla ? QStringLiteral("ÇĞ1") : QString());
    }

    // The program's end ends its session on the server: the one exit function signs out on a
    // copy of the main connection, carrying the session.
    void cikistaOturumKapanir()
    {
        SahteSunucu s([](const QByteArray& istek, bool&) { return girisCevabi(istek, kayitAlanlari()); });
        IzlenenGiris g;
        baglan(g, s.port());
        goster(g);
        g.adi->setText(QStringLiteral("AHMET"));
        g.sifre->setText(QStringLiteral("GİZLİ"));
        QTest::mouseClick(g.Button1, Qt::LeftButton);
        QVERIFY(butunIslerBitsin(10000));
        QCOMPARE(g.result(), int(QDialog::Accepted));
        // Signing in does not sign out.
        QVERIFY(!metotlar(s).contains(QStringLiteral("OturumKapat")));
        // The exit function sends OturumKapat before the caught exit records its code.
        ProgramiSonlandir(0);
        QCOMPARE(m_cikislar, QList<int>{0});
        QCOMPARE(metotlar(s).last(), QStringLiteral("OturumKapat"));
        // The sign-out request carries the session from the sign-in.
        QCOMPARE(istekNesnesi(s.istekler().last()).value(QStringLiteral("session")).toString(), kAnahtar);
    }

    // A password an older program left in ayar.ini moves to the keyring and leaves the file;
    // the box still shows it.
    void dosyadakiParolaKasayaTasinir()
    {
        testKasasi().parola.reset();
        // Writes the password into ayar.ini itself, as an older program would have.
        QVERIFY(girisAyariYaz({QStringLiteral("ALİ"), QStringLiteral("GİZLİ1"), true}, ayarDosyasiYolu()));
        IzlenenGiris g;
        // Opening the window moves the password to the keyring, removes it from the file and still
        // shows it in the box.
        QCOMPARE(g.sifre->text(), QStringLiteral("GİZLİ1"));
        QCOMPARE(testKasasi().parola, std::optional<QString>(QStringLiteral("GİZLİ1")));
        const auto a = girisAyariOku();
        QVERIFY(a);
        QCOMPARE(a->sifre, QString());
        QCOMPARE(a->isim, QStringLiteral("ALİ"));
    }

    // Without a keyring the password is not remembered, and the user is told so once.
    void kasaYoksaBirKezSoylenir()
    {
        // No keyring is available for this test.
        testKasasi().yok = true;
        SahteSunucu s([](const QByteArray& istek, bool&) { return girisCevabi(istek, kayitAlanlari()); });
        for (int kez = 0; kez < 2; ++kez) {
            IzlenenGiris g;
            baglan(g, s.port());
            goster(g);
            g.benihatirla->setChecked(true);
            g.adi->setText(QStringLiteral("AHMET"));
            g.sifre->setText(QStringLiteral("GİZLİ"));
            // Only the first attempt expects the "Bilgi" box. The second must show none, because
            // the file records that the user was told.
            if (kez == 0)
                m_pencereler.mesaj(Tgirisform::kKasaYokMesaji).baslik(QStringLiteral("Bilgi"));
            QTest::mouseClick(g.Button1, Qt::LeftButton);
            QVERIFY(butunIslerBitsin(10000));
            QVERIFY(m_pencereler.bitti());
            QCOMPARE(g.result(), int(QDialog::Accepted));
        }
        testKasasi().yok = false;
        const auto a = girisAyariOku();
        QVERIFY(a);
        QCOMPARE(a->sifre, QString());
        QVERIFY(a->kasaYokBildirildi);
        IzlenenGiris sonraki;
        // The name is still remembered when the password cannot be.
        QCOMPARE(sonraki.adi->text(), QStringLiteral("AHMET"));
    }

    // ---- the ways out ------------------------------------------------------------------------

    void vazgecVeKapatmaSureciBitirir_data()
    {
        QTest::addColumn<int>("yol");
        QTest::newRow("Vazgeç") << 0;
        QTest::newRow("kapatma kutusu") << 1;
    }

    void vazgecVeKapatmaSureciBitirir()
    {
        QFETCH(int, yol);
        IzlenenGiris g;
        baglan(g, kapaliPort());
        goster(g);
        // Escape does not close the window or end the process.
        QTest::keyClick(&g, Qt::Key_Escape); // does not leave
        QVERIFY(g.isVisible());
        QVERIFY(m_cikislar.isEmpty());
        if (yol == 0)
            QTest::mouseClick(g.Button2, Qt::LeftButton);
        else
            g.close();
        // Both "Vazgeç" and closing the window end the process once with 0 and leave it
        // unaccepted.
        QCOMPARE(m_cikislar, QList<int>{0});
        QVERIFY(!g.isVisible());
        QVERIFY(g.result() != QDialog::Accepted);
    }

    // The real update window opens; its download fails here, which reports and ends.
    void guncellemeGercekPencereyiAcar()
    {
        SahteSunucu s([](const QByteArray& istek, bool&) {
            return girisCevabi(istek, kayitAlanlari({{"FVersion", 3}}));
        });
        IzlenenGiris g;
        baglan(g, s.port());
        goster(g);
        g.adi->setText(QStringLiteral("AHMET"));
        g.sifre->setText(QStringLiteral("GİZLİ"));
        m_pencereler.pencere<Tdosyaindir>([&g](Tdosyaindir& d) { g.adimlar << guncellemeAdimi(d); }).gosterilerek();
        // The update host set in initTestCase is a closed port, so the download fails and the
        // update window reports the error.
        m_pencereler.mesaj(QStringLiteral("Hata Oluştu !\nHata: Connection refused"));
        QTest::mouseClick(g.Button1, Qt::LeftButton);
        QVERIFY(butunIslerBitsin(20000));
        QVERIFY(m_pencereler.bitti());
        QCOMPARE(g.adimlar, QStringList{QStringLiteral("guncelleme 3")});
        QCOMPARE(m_cikislar, QList<int>{0}); // once, by the update window
        QVERIFY(g.result() != QDialog::Accepted);
        // An update stops the sign-in before any settings are written.
        QVERIFY(!QFile::exists(ayarDosyasiYolu()));
    }

    // A workstation without any identifier still gets the request form, with "&id=" at the
    // end of its address; closing the form ends the process.
    void kimliksizBilgisayarIstekFormuAlir()
    {
        // A platform whose disk gives no identifier. After the block, setPlatform puts m_platform
        // back, because kimliksiz goes away at the end of the test.
        AtolyePlatformu kimliksiz;
        kimliksiz.disk = {};
        SahteSunucu s([](const QByteArray& istek, bool&) {
            return girisCevabi(istek, kayitAlanlari({{"FVarmi", false}}));
        });
        QString adres;
        QString baslik;
        {
            IzlenenGiris g;
            // With no disk identifier the window's idsi is empty.
            QCOMPARE(g.idsi, QString());
            baglan(g, s.port());
            goster(g);
            m_pencereler
                .pencere<Tformistekyeni>([&](Tformistekyeni& form) {
                    adres = form.sitem->url().toString(QUrl::FullyEncoded);
                    baslik = form.windowTitle();
                    // The request form opens at 780 by 555; the scenario shows it and clicks its
                    // "Kapat" button.
                    QCOMPARE(form.size(), QSize(780, 555));
                })
                .gosterilerek()
                .ekranda()
                .dugme(QStringLiteral("Kapat"));
            QTest::mouseClick(g.Button1, Qt::LeftButton);
            QVERIFY(butunIslerBitsin(20000));
            QVERIFY(m_pencereler.bitti());
        }
        setPlatform(&m_platform);
        QCOMPARE(baslik, QStringLiteral("Zelvar Otomotiv B2B İstek Formu"));
        // The empty identifier leaves "&id=" at the end of the address.
        QCOMPARE(adres, QStringLiteral("https://www.zelvar.example/formmailgonder.aspx?carino=0&kullanici=%20&id="));
        QCOMPARE(m_cikislar, QList<int>{0});
    }

    // An installation without the browser engine: no request window; the same address opens
    // in the user's own browser and the process ends as it does when the window is closed.
    void tarayicisizIstekFormuKullanicininTarayicisindaAcilir()
    {
        // The browser engine factory gives no engine, so the form cannot build its request window.
        setTarayiciMotoru([] { return nullptr; });
        m_platform.acilanlar.clear();
        SahteSunucu s([](const QByteArray& istek, bool&) {
            // Both calls get the full record with FVarmi false; the version check sees an unknown
            // workstation.
            return SahteSunucu::sonucCevabi(istek, kayitJson(kayitAlanlari({{"FVarmi", false}})));
        });
        {
            IzlenenGiris g;
            baglan(g, s.port());
            goster(g);
            // No window is expected: a request window would fail the scenario.
            QTest::mouseClick(g.Button1, Qt::LeftButton);
            QVERIFY(butunIslerBitsin(20000));
            QVERIFY(m_pencereler.bitti());
        }
        // Restores the default engine factory for the tests that follow.
        setTarayiciMotoru({});
        // The test platform records each address handed to the user's browser after "adres:", with
        // the space unencoded.
        QCOMPARE(m_platform.acilanlar,
                 QStringList{QStringLiteral(
                     "adres:https://www.zelvar.example/formmailgonder.aspx?carino=0&kullanici= &id=WD-123456")});
        QCOMPARE(m_cikislar, QList<int>{0});
    }

private:
    void baglan(Tgirisform& g, quint16 port)
    {
        // Only the port changes; the host comes from the configuration through the form. The form
        // then writes into m_bagc and m_bilgi, where the tests read the results.
        m_bagc->Params()[QStringLiteral("Port")] = QString::number(port);
        g.bagim = m_bagc.get();
        g.Bilgim = &m_bilgi;
    }

    static void goster(QWidget& w)
    {
        // Without a window manager (Xvfb) the system never activates the window; the focus
        // checks need only the application's own idea of the active window.
        w.show();
        // The window must be exposed before focus and key events reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
    }

    // The test platform the window reads its identity from, and the one that receives addresses
    // opened in the browser.
    AtolyePlatformu m_platform;
    // The windows and message boxes each test expects, in order, with the checks and actions to
    // run on them.
    DiyalogSenaryosu m_pencereler;
    // Recreated in init, so a session or host set in one test does not carry into the next.
    std::unique_ptr<Baglanti> m_bagc;
    TSonucBilgisi m_bilgi;
    // The exit codes caught instead of ending the process.
    QList<int> m_cikislar;
};

// Creates the QApplication that the widgets need and runs every private slot as a test.
QTEST_MAIN(TstGirisFormu)
#include "tst_girisformu.moc"
