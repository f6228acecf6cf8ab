// Sign-in against the reference server: a registered workstation reaches the main window, an
// unknown one gets the request form, and a server that asks for another version gets the
// update from the server's download page.

#include "messages/acilisreklam.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "shell/anaform.h"
#include "shell/dosyaindir.h"
#include "shell/formistekyeni.h"
#include "shell/girisformu.h"
#include "testsunucusu.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/diyalog.h"
#include "widgets/mesaj.h"
#include "yardim_sahteplatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

using namespace zelvar;

namespace
{

// A workstation whose disk the server has never seen.
class YeniPlatform : public SahtePlatform
{
public:
    QString ilkDiskSeriNo() override { return QStringLiteral("YENI-DISK-9"); }
};

void yaz(QWidget* kutu, const QString& metin)
{
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, kutu, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Answers the modal sign-in window the way a user would: types the name and password (in
// lower case; the boxes turn them upper case) and presses "Giriş" once.
class GirisSurucusu : public QObject
{
public:
    GirisSurucusu(QString ad, QString sifre) : m_ad(std::move(ad)), m_sifre(std::move(sifre))
    {
        m_zaman.setInterval(20);
        connect(&m_zaman, &QTimer::timeout, this, [this] {
            auto* g = qobject_cast<Tgirisform*>(QApplication::activeModalWidget());
            if (!g || g == m_islenen)
                return;
            m_islenen = g;
            m_calisti = true;
            g->adi->clear();
            g->sifre->clear();
            yaz(g->adi, m_ad);
            yaz(g->sifre, m_sifre);
            QTest::mouseClick(g->Button1, Qt::LeftButton);
        });
        m_zaman.start();
    }
    bool calisti() const { return m_calisti; }

private:
    QString m_ad;
    QString m_sifre;
    QTimer m_zaman;
    QPointer<Tgirisform> m_islenen;
    bool m_calisti = false;
};

} // namespace

class TstGirisUctan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_sunucu = std::make_unique<TestSunucusu>(300);
        QVERIFY2(m_sunucu->hazir(), qPrintable(m_sunucu->hata()));
        setPlatform(&m_platform);
        ayarla(*m_sunucu);
        setCikisYakalayici([this](int kod) { m_cikislar << kod; });
        setBaglantiBeklemesi([](int) {});
        setMesajCevaplayici([this](QMessageBox& k) {
            m_kutular << k.text();
            return QMessageBox::Ok;
        });
        // The opening screens after sign-in are closed at once; every other window is shown.
        setDiyalogCevaplayici([](QDialog& d) {
            if (qobject_cast<Tacilisreklam*>(&d))
                return int(QDialog::Rejected);
            return d.exec();
        });
    }

    void init()
    {
        m_cikislar.clear();
        m_kutular.clear();
        m_platform.calistirilanlar.clear();
    }

    void cleanupTestCase()
    {
        setDiyalogCevaplayici({});
        setMesajCevaplayici({});
        setCikisYakalayici({});
        setBaglantiBeklemesi({});
        setPlatform(nullptr);
    }

    void kayitliBilgisayarGirer_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<int>("tip");
        QTest::newRow("bayi") << "ahmet"
                              << "gizli" << 0;
        QTest::newRow("personel") << "şükrü"
                                  << "çiçek1" << 1;
    }

    void kayitliBilgisayarGirer()
    {
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QFETCH(int, tip);
        const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        QVERIFY2(m_sunucu->kaydet(QStringLiteral("WD-123456"), tr.toUpper(ad), tr.toUpper(sifre), tip, 1),
                 qPrintable(m_sunucu->hata()));
        const TSonucBilgisi kayit = sunucudakiKayit(*m_sunucu, QStringLiteral("WD-123456"));
        QVERIFY(!kayit.CariAdi().isEmpty());
        QVERIFY(!kayit.SaticiAdi().isEmpty());

        TForm1 f;
        GirisSurucusu surucu(ad, sifre);
        QVERIFY(f.FormCreate());
        QVERIFY(surucu.calisti());
        f.show();
        QVERIFY(butunIslerBitsin(20000));

        QVERIFY2(m_kutular.isEmpty(), qPrintable(m_kutular.join(QLatin1Char('|'))));
        QVERIFY(m_cikislar.isEmpty());
        QCOMPARE(f.bilgi().ADI(), tr.toUpper(ad));
        QCOMPARE(f.bilgi().MusteriTipi(), tip);
        QCOMPARE(f.bilgi().CARINO(), 1);
        QCOMPARE(f.bilgi().BILGISAYARID(), QStringLiteral("WD-123456"));
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("kullanicilbl"))->text(), tr.toUpper(ad));
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("cariadilbl"))->text(), kayit.CariAdi());
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("saticilbl"))->text(),
                 kayit.SaticiAdi() + QStringLiteral(" Telefonu: ") + kayit.SaticiTelefon() +
                     QStringLiteral(" email: ") + kayit.SaticiMail());
        QCOMPARE(f.findChild<QPushButton*>(QStringLiteral("musteritus"))->isVisibleTo(&f), tip == 1);
    }

    void kayitsizBilgisayarIstekFormuAlir()
    {
        YeniPlatform yeni;
        setPlatform(&yeni);
        struct Durum {
            QPointer<Tformistekyeni> form;
            QUrl adres;
            QString baslik;
            QString metin;
            QElapsedTimer sure;
        };
        auto d = std::make_shared<Durum>();
        QTimer izleyici;
        izleyici.setInterval(50);
        connect(&izleyici, &QTimer::timeout, this, [d] {
            auto* form = qobject_cast<Tformistekyeni*>(QApplication::activeModalWidget());
            if (!form)
                return;
            if (d->form != form) {
                d->form = form;
                d->adres = form->sitem->url();
                d->baslik = form->windowTitle();
                d->sure.start();
            }
            // Wait for the page to show what the site made of the address, then close.
            form->sitem->page()->toPlainText([d](const QString& s) {
                if (!s.isEmpty()) // answers to earlier asks may still come, empty once the page is gone
                    d->metin = s;
            });
            if (d->metin.contains(QLatin1String("YENI-DISK-9")) || d->sure.hasExpired(30000))
                QTest::mouseClick(form->Button1, Qt::LeftButton);
        });
        izleyici.start();

        bool sonuc = true;
        {
            TForm1 f;
            GirisSurucusu surucu(QStringLiteral("ahmet"), QStringLiteral("gizli"));
            sonuc = f.FormCreate();
        }
        izleyici.stop();
        setPlatform(&m_platform);

        QVERIFY(!sonuc);
        QCOMPARE(m_cikislar, QList<int>{0});
        QVERIFY2(m_kutular.isEmpty(), qPrintable(m_kutular.join(QLatin1Char('|'))));
        QCOMPARE(d->baslik, QStringLiteral("Zelvar Otomotiv B2B İstek Formu"));
        QCOMPARE(d->adres.toString(QUrl::FullyEncoded),
                 QStringLiteral("http://127.0.0.1:%1/formmailgonder.aspx?carino=0&kullanici=%20&id=YENI-DISK-9")
                     .arg(m_sunucu->webPort()));
        QVERIFY2(d->metin.contains(QStringLiteral("Bilgisayar kimliği: YENI-DISK-9")), qPrintable(d->metin));
    }

    // A server that expects version 3: the setup program comes from the server's download
    // page, is saved executable and started with "/silent", and the client ends.
    void baskaSurumGuncellemeIndirir()
    {
        TestSunucusu sunucu(300, {}, {QStringLiteral("--client-version"), QStringLiteral("3")});
        QVERIFY2(sunucu.hazir(), qPrintable(sunucu.hata()));
        QVERIFY2(sunucu.kaydet(QStringLiteral("WD-123456"), QStringLiteral("AHMET"), QStringLiteral("GİZLİ"), 0, 1),
                 qPrintable(sunucu.hata()));
        ayarla(sunucu);
        const QString yol = Tdosyaindir::yerelDosyaYolu();
        QFile::remove(yol);

        bool sonuc = true;
        {
            TForm1 f;
            GirisSurucusu surucu(QStringLiteral("ahmet"), QStringLiteral("gizli"));
            sonuc = f.FormCreate();
        }
        ayarla(*m_sunucu);

        QVERIFY(!sonuc);
        QVERIFY2(m_kutular.isEmpty(), qPrintable(m_kutular.join(QLatin1Char('|'))));
        QCOMPARE(m_cikislar, QList<int>{0});
        QCOMPARE(m_platform.calistirilanlar, QStringList{yol + QStringLiteral(" /silent")});
        QVERIFY(QFileInfo(yol).isExecutable());

        // The download page's setup program runs here and leaves its mark.
        const QString iz = QFileInfo(yol).absolutePath() + QStringLiteral("/ZelvarB2BSetup.kuruldu");
        QFile::remove(iz);
        QCOMPARE(QProcess::execute(yol, {QStringLiteral("/silent")}), 0);
        QVERIFY(QFile::exists(iz));
    }

private:
    static void ayarla(const TestSunucusu& s)
    {
        Yapilandirma y;
        y.sunucuHost = QStringLiteral("127.0.0.1");
        y.sunucuPort = s.rpcPort();
        y.webTaban = QStringLiteral("http://127.0.0.1:%1/").arg(s.webPort());
        y.guncellemeHost = QStringLiteral("127.0.0.1:%1").arg(s.webPort());
        Yapilandirma::setGecerli(y);
    }

    // What the server keeps for a workstation, asked directly.
    static TSonucBilgisi sunucudakiKayit(const TestSunucusu& s, const QString& id)
    {
        Baglanti b;
        b.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
        b.Params()[QStringLiteral("Port")] = QString::number(s.rpcPort());
        TSonucBilgisi sonuc;
        if (!BaglantiKontrol(b, 0))
            return sonuc;
        TServerMethods1Client p(b);
        if (const TSonucBilgisi* k = p.BuyukGetir(id))
            sonuc.Kopyala(*k);
        return sonuc;
    }

    SahtePlatform m_platform;
    std::unique_ptr<TestSunucusu> m_sunucu;
    QList<int> m_cikislar;
    QStringList m_kutular;
};

QTEST_MAIN(TstGirisUctan)
#include "tst_giris_uctan.moc"
