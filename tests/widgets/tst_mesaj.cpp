/*
 * Checks MesajGoster and DuzMesaj by letting a DiyalogSenaryosu catch each QMessageBox they show.
 * kutuBekle registers that expectation before the call: its hook copies title, text, icon, text
 * format, font size, button captions, default and focused button, and the running thread into m_g,
 * and can press a given button. init clears m_g before each test and cleanup closes the scenario
 * with bitti() after it. The tests cover the title and icon for each message kind, Turkish button
 * captions, which button becomes the default, the answer when a box is closed without one,
 * plain-text display, calls made from a worker thread, and a modal box shown on screen.
 */
#include "diyalogsenaryosu.h"
#include "widgets/mesaj.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

using namespace zelvar;
using SB = QMessageBox::StandardButton;

// Lets MesajTuru be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(zelvar::MesajTuru)

namespace
{

// What the test hook saw of the built box.
struct Gorulen {
    // Counts the boxes the hook saw; a single call must give exactly 1.
    int sayi = 0;
    QString baslik;
    QString metin;
    QMessageBox::Icon ikon = QMessageBox::NoIcon;
    Qt::TextFormat bicim = Qt::AutoText;
    int punto = 0;
    // Keyed by standard button, so comparisons ignore the order the box lays its buttons out in.
    QMap<SB, QString> yazilar;
    SB varsayilan = QMessageBox::NoButton;
    // Stays NoButton when the focused widget is not one of the box's buttons.
    SB odak = QMessageBox::NoButton;
    bool arayuzIpligi = false;
};

} // namespace

class TstMesaj : public QObject
{
    Q_OBJECT

    Gorulen m_g;
    // Each test registers the box it expects before the call that opens it, and cleanup() checks
    // the expectations with bitti().
    DiyalogSenaryosu m_pencereler;

    // Expects one box, notes what it shows and presses `cevap` (NoButton: the box is closed
    // without an answer).
    void kutuBekle(SB cevap = QMessageBox::NoButton)
    {
        // The hook runs on the built box, so it sees the final captions, default and focus.
        auto bekle = m_pencereler.pencere<QMessageBox>([this](QMessageBox& kutu) {
            ++m_g.sayi;
            m_g.baslik = kutu.windowTitle();
            m_g.metin = kutu.text();
            m_g.ikon = kutu.icon();
            m_g.bicim = kutu.textFormat();
            m_g.punto = kutu.font().pointSize();
            for (QAbstractButton* b : kutu.buttons())
                m_g.yazilar.insert(kutu.standardButton(b), b->text());
            m_g.varsayilan = kutu.standardButton(kutu.defaultButton());
            if (auto* b = qobject_cast<QAbstractButton*>(kutu.focusWidget()))
                m_g.odak = kutu.standardButton(b);
            m_g.arayuzIpligi = QThread::currentThread() == qApp->thread();
        });
        // With NoButton nothing is pressed and the box closes unanswered, which is the case
        // cevapsizKapatma relies on.
        if (cevap != QMessageBox::NoButton)
            bekle.dugme(cevap);
    }

private slots:
    // The display name becomes the title of Ozel boxes and of DuzMesaj.
    void initTestCase() { QGuiApplication::setApplicationDisplayName(QStringLiteral("Zelvar Otomotiv B2B")); }
    // Resets the record because the hook adds to sayi and yazilar rather than replacing them.
    void init() { m_g = Gorulen(); }
    void cleanup() { m_pencereler.bitti(); }

    void soruOnayi()
    {
        kutuBekle(QMessageBox::Yes);
        const SB sonuc = MesajGoster(QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"), MesajTuru::Soru,
                                     QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::Yes);
        QCOMPARE(sonuc, QMessageBox::Yes);
        QCOMPARE(m_g.sayi, 1);
        QCOMPARE(m_g.baslik, QStringLiteral("Soru"));
        QCOMPARE(m_g.ikon, QMessageBox::Question);
        QCOMPARE(m_g.yazilar, (QMap<SB, QString>{{QMessageBox::Yes, "Evet"}, {QMessageBox::No, "Hayır"}}));
        QCOMPARE(m_g.varsayilan, QMessageBox::Yes);
        QCOMPARE(m_g.odak, QMessageBox::Yes);
        // The box's font is expected at 15 points, not the application default.
        QCOMPARE(m_g.punto, 15);
    }

    void turler_data()
    {
        QTest::addColumn<MesajTuru>("tur");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QMessageBox::Icon>("ikon");
        QTest::newRow("uyarı") << MesajTuru::Uyari << "Uyarı" << QMessageBox::Warning;
        QTest::newRow("hata") << MesajTuru::Hata << "Hata" << QMessageBox::Critical;
        QTest::newRow("bilgi") << MesajTuru::Bilgi << "Bilgi" << QMessageBox::Information;
        QTest::newRow("soru") << MesajTuru::Soru << "Soru" << QMessageBox::Question;
        // Ozel takes the application display name as its title and shows no icon.
        QTest::newRow("özel") << MesajTuru::Ozel << "Zelvar Otomotiv B2B" << QMessageBox::NoIcon;
    }
    void turler()
    {
        QFETCH(MesajTuru, tur);
        QFETCH(QString, baslik);
        QFETCH(QMessageBox::Icon, ikon);
        kutuBekle();
        MesajGoster(QStringLiteral("x"), tur, QMessageBox::Ok);
        QCOMPARE(m_g.baslik, baslik);
        QCOMPARE(m_g.ikon, ikon);
    }

    void turkceDugmeler()
    {
        const QMessageBox::StandardButtons hepsi = QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok |
                                                   QMessageBox::Cancel | QMessageBox::Abort | QMessageBox::Retry |
                                                   QMessageBox::Ignore | QMessageBox::YesToAll | QMessageBox::NoToAll |
                                                   QMessageBox::Help | QMessageBox::Close;
        kutuBekle();
        MesajGoster(QStringLiteral("x"), MesajTuru::Bilgi, hepsi);
        // A plain box supplies the platform's own Close caption, since Close is the one button not
        // given a Turkish caption.
        QMessageBox duz;
        duz.setStandardButtons(QMessageBox::Close);
        const QMap<SB, QString> beklenen{{QMessageBox::Yes, "Evet"},
                                         {QMessageBox::No, "Hayır"},
                                         {QMessageBox::Ok, "Tamam"},
                                         {QMessageBox::Cancel, "Vazgeç"},
                                         {QMessageBox::Abort, "İptal"},
                                         {QMessageBox::Retry, "Tekrar"},
                                         {QMessageBox::Ignore, "Atla"},
                                         {QMessageBox::YesToAll, "Tümüne Evet"},
                                         {QMessageBox::NoToAll, "Tümüne Hayır"},
                                         {QMessageBox::Help, "Yardım"},
                                         {QMessageBox::Close, duz.button(QMessageBox::Close)->text()}};
        QCOMPARE(m_g.yazilar, beklenen);
    }

    void varsayilanDugme_data()
    {
        QTest::addColumn<QMessageBox::StandardButtons>("dugmeler");
        QTest::addColumn<SB>("varsayilan");
        QTest::addColumn<SB>("odak");
        // When the asked default is not among the buttons (Ok with Yes/No), Yes is used; with no
        // default, Ok out of Cancel/Ok; with no buttons at all, an Ok button is added and chosen.
        QTest::newRow("Evet") << (QMessageBox::Yes | QMessageBox::No) << QMessageBox::Yes << QMessageBox::Yes;
        QTest::newRow("silme sorusu Hayır")
            << (QMessageBox::Yes | QMessageBox::No) << QMessageBox::No << QMessageBox::No;
        QTest::newRow("gösterilmeyen varsayılan")
            << (QMessageBox::Yes | QMessageBox::No) << QMessageBox::Ok << QMessageBox::Yes;
        QTest::newRow("varsayılan yok") << (QMessageBox::Cancel | QMessageBox::Ok) << QMessageBox::NoButton
                                        << QMessageBox::Ok;
        QTest::newRow("Vazgeç varsayılan")
            << (QMessageBox::Ok | QMessageBox::Cancel) << QMessageBox::Cancel << QMessageBox::Cancel;
        QTest::newRow("düğme yoksa Tamam")
            << QMessageBox::StandardButtons(QMessageBox::NoButton) << QMessageBox::Yes << QMessageBox::Ok;
    }
    void varsayilanDugme()
    {
        QFETCH(QMessageBox::StandardButtons, dugmeler);
        QFETCH(SB, varsayilan);
        QFETCH(SB, odak);
        kutuBekle();
        MesajGoster(QStringLiteral("x"), MesajTuru::Uyari, dugmeler, 0, varsayilan);
        // Compared with odak because in every row the default button and the focused button must
        // be the same one.
        QCOMPARE(m_g.varsayilan, odak);
        QCOMPARE(m_g.odak, odak);
    }

    void cevapsizKapatma_data()
    {
        QTest::addColumn<QMessageBox::StandardButtons>("dugmeler");
        QTest::addColumn<SB>("sonuc");
        // Closing unanswered gives No for Yes/No and Cancel when Cancel is present; a lone Ok
        // answers Ok, and Yes/YesToAll has no escape button, so the result is NoButton even though
        // Yes is the default.
        QTest::newRow("Evet/Hayır -> Hayır") << (QMessageBox::Yes | QMessageBox::No) << QMessageBox::No;
        QTest::newRow("Vazgeç önce") << (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                     << QMessageBox::Cancel;
        QTest::newRow("tek düğme") << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Ok;
        QTest::newRow("kaçış düğmesi yok, Evet değil")
            << (QMessageBox::Yes | QMessageBox::YesToAll) << QMessageBox::NoButton;
    }
    void cevapsizKapatma()
    {
        QFETCH(QMessageBox::StandardButtons, dugmeler);
        QFETCH(SB, sonuc);
        kutuBekle();
        QCOMPARE(MesajGoster(QStringLiteral("x"), MesajTuru::Soru, dugmeler, 0, QMessageBox::Yes), sonuc);
    }

    void metinDuzYaziOlarak()
    {
        kutuBekle();
        MesajGoster(QStringLiteral("<b>Bağlantı Hatası</b> \r\nLütfen Sonra Tekrar Deneyiniz !"), MesajTuru::Hata,
                    QMessageBox::Ok);
        QCOMPARE(m_g.bicim, Qt::PlainText);
        // The text is shown as plain text, so the tags appear as written, and "\r\n" becomes "\n".
        QCOMPARE(m_g.metin, QStringLiteral("<b>Bağlantı Hatası</b> \nLütfen Sonra Tekrar Deneyiniz !"));
    }

    void iscidenCagriArayuzIpligindeGosterilir()
    {
        kutuBekle(QMessageBox::No);
        QFuture<SB> f = QtConcurrent::run(
            [] { return MesajGoster(QStringLiteral("x"), MesajTuru::Soru, QMessageBox::Yes | QMessageBox::No); });
        // QTRY_VERIFY keeps this thread's event loop running while it waits, which lets the box,
        // opened on the GUI thread for the worker's call, be shown and answered.
        QTRY_VERIFY(f.isFinished());
        QCOMPARE(f.result(), QMessageBox::No);
        QCOMPARE(m_g.sayi, 1);
        QVERIFY(m_g.arayuzIpligi);
    }

    // Shown for real: a modal box over the active window, answered by key and click.
    void gercekKutu_data()
    {
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<SB>("sonuc");
        QTest::newRow("Enter odaktaki düğme") << "enter" << QMessageBox::Yes;
        QTest::newRow("Hayır tıklanır") << "hayir" << QMessageBox::No;
        QTest::newRow("Esc") << "esc" << QMessageBox::No;
        QTest::newRow("pencere kapatılır") << "kapat" << QMessageBox::No;
    }
    void gercekKutu()
    {
        QFETCH(QString, eylem);
        QFETCH(SB, sonuc);
        QWidget ana;
        ana.resize(600, 400);
        ana.show();
        ana.activateWindow();
        // The box must take this active window as its parent, as checked through sahip below.
        QVERIFY(QTest::qWaitForWindowActive(&ana));

        QPointer<QMessageBox> gorulen;
        QWidget* sahip = nullptr;
        bool evetOdakta = false;
        m_pencereler
            .pencere<QMessageBox>([&](QMessageBox& kutu) {
                gorulen = &kutu;
                sahip = kutu.parentWidget();
            })
            .gosterilerek(10000)
            .ekranda()
            .yap([&](QMessageBox& kutu) {
                // Read before acting, so it shows the focus the box had when it appeared, with Yes
                // as default.
                evetOdakta = QApplication::focusWidget() == kutu.button(QMessageBox::Yes);
                if (eylem == QLatin1String("enter"))
                    QTest::keyClick(kutu.focusWidget() ? kutu.focusWidget() : &kutu, Qt::Key_Return);
                else if (eylem == QLatin1String("hayir"))
                    kutu.button(QMessageBox::No)->click();
                else if (eylem == QLatin1String("esc"))
                    QTest::keyClick(&kutu, Qt::Key_Escape);
                else
                    kutu.close();
            });
        const SB cevap = MesajGoster(QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"), MesajTuru::Soru,
                                     QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::Yes);
        // Esc and closing the window both give No, matching the Yes/No row of cevapsizKapatma.
        QCOMPARE(cevap, sonuc);
        QCOMPARE(sahip, &ana);
        QVERIFY(evetOdakta);
        // The QPointer turns null once the box is destroyed, so MesajGoster deletes it before
        // returning.
        QVERIFY(!gorulen); // released after use
    }

    void duzMesaj()
    {
        kutuBekle();
        // DuzMesaj takes its icon directly and always uses the display name as title.
        DuzMesaj(QStringLiteral("Lütfen kullanıcı adını giriniz !"), QMessageBox::Warning);
        QCOMPARE(m_g.sayi, 1);
        QCOMPARE(m_g.baslik, QStringLiteral("Zelvar Otomotiv B2B"));
        QCOMPARE(m_g.ikon, QMessageBox::Warning);
        QCOMPARE(m_g.yazilar.keys(), QList<SB>{QMessageBox::Ok});
        // Its only button keeps the platform caption, unlike MesajGoster's "Tamam".
        QVERIFY(m_g.yazilar.value(QMessageBox::Ok) != QStringLiteral("Tamam")); // the platform's own caption
    }
};

QTEST_MAIN(TstMesaj)
#include "tst_mesaj.moc"
