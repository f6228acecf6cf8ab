/*
 * Widget tests of the main window TForm1 after sign-in. Connection waits are made to return at
 * once, and exit codes are captured in m_cikislar instead of ending the process. girisliForm
 * builds a signed-in window in these steps: it scripts the sign-in dialog's session record, queues
 * the start list's six connection-failure boxes in m_pencereler, calls FormCreate and waits for
 * pending work. Each test then checks labels, tabs, grid columns, shortcuts or layout on that
 * window. cleanup calls bitti on the dialog script after every test.
 */
#include "diyalogsenaryosu.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "sahteplatform.h"
#include "shell/anaform.h"
#include "shell/girisformu.h"
#include "shell/uygulama.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/izgara.h"
#include "widgets/sekmeboyayici.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

using namespace zelvar;
using zelvar::test::AtolyePlatformu;

class TstAnaForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Yapilandirma y;
        y.webTaban = QStringLiteral("https://www.zelvar.example/b2b/");
        // No server there (a local address nothing listens on): each server item of the
        // start list gives up at once with the connection message.
        y.sunucuHost = QStringLiteral("127.0.0.2");
        // From here on, this configuration is the current one for all code in the process,
        // including the window under test.
        Yapilandirma::setGecerli(y);
        // The connection-wait hook is replaced by one that does nothing, so the unreachable server
        // costs the tests no pauses.
        setBaglantiBeklemesi([](int) {});
        // Exit requests are recorded rather than carried out, so a test can compare the codes
        // after the fact.
        setCikisYakalayici([this](int kod) { m_cikislar << kod; });
    }

    // Cleared per test so each comparison sees only the exits of that test.
    void init() { m_cikislar.clear(); }
    void cleanup() { m_pencereler.bitti(); }

    void cleanupTestCase()
    {
        // Empty hooks are put back after the last test.
        setCikisYakalayici({});
        setBaglantiBeklemesi({});
    }

    void cikisSorusu_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<bool>("biter");
        // Yes ends with exit code 0. No, and closing the box with no answer (NoButton), both leave
        // the program running.
        QTest::newRow("Evet") << int(QMessageBox::Yes) << true;
        QTest::newRow("Hayır") << int(QMessageBox::No) << false;
        QTest::newRow("cevapsız kapatma") << int(QMessageBox::NoButton) << false;
    }

    void cikisSorusu()
    {
        QFETCH(int, cevap);
        QFETCH(bool, biter);
        auto f = girisliForm(0);
        // The scripted question also checks the box itself: exactly two buttons, Evet and Hayır,
        // with Yes as the default.
        auto soru = m_pencereler.mesaj(QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"))
                        .baslik(QStringLiteral("Soru"))
                        .yap([](QMessageBox& k) {
                            QStringList dugmeler;
                            for (QAbstractButton* d : k.buttons())
                                dugmeler << d->text();
                            QCOMPARE(dugmeler.size(), 2);
                            QVERIFY(dugmeler.contains(QStringLiteral("Evet")));
                            QVERIFY(dugmeler.contains(QStringLiteral("Hayır")));
                            QCOMPARE(k.defaultButton(), k.button(QMessageBox::Yes));
                        });
        // For the NoButton row no button is scripted, so the box is closed unanswered.
        if (cevap != QMessageBox::NoButton)
            soru.dugme(QMessageBox::StandardButton(cevap));
        f->findChild<QAction*>(QStringLiteral("G1"))->trigger();
        QVERIFY(m_pencereler.bitti());
        // Exactly one exit, with code 0, and only for Yes.
        QCOMPARE(m_cikislar, biter ? QList<int>{0} : QList<int>{});
        QVERIFY(f->isVisible()); // no window closes either way
    }

    // The sign-in window closed without a sign-in has ended the process.
    void basarisizGirisSureciBitirir()
    {
        TForm1 f;
        // The sign-in dialog is scripted to be rejected, so FormCreate must fail and record exit
        // code 0.
        m_pencereler.pencere<Tgirisform>().sonuc(QDialog::Rejected);
        QVERIFY(!f.FormCreate());
        QCOMPARE(m_cikislar, QList<int>{0});
    }

    void kimlikVeBaslikBilgileri()
    {
        auto f = kimlikliForm(QStringLiteral("Demir Oto Yedek Parça"), QStringLiteral("Selin Kaya"),
                              QStringLiteral("0212 555 10 10"), QStringLiteral("selin@zelvar.example"));
        QCOMPARE(f->bilgi().BilgiSayarAdi(), QStringLiteral("ATOLYE-PC"));
        QCOMPARE(f->bilgi().BILGISAYARID(), QStringLiteral("WD-123456"));
        QCOMPARE(f->baglanti().Params().value(QStringLiteral("Port")), QStringLiteral("9090"));
        QCOMPARE(f->findChild<QLabel*>(QStringLiteral("kullanicilbl"))->text(), QStringLiteral("AHMET"));
        QCOMPARE(f->findChild<QLabel*>(QStringLiteral("cariadilbl"))->text(), QStringLiteral("Demir Oto Yedek Parça"));
        // The salesperson line joins name, phone and mail: name, then " Telefonu: " and the phone,
        // then " email: " and the mail.
        QCOMPARE(f->findChild<QLabel*>(QStringLiteral("saticilbl"))->text(),
                 QStringLiteral("Selin Kaya Telefonu: 0212 555 10 10 email: selin@zelvar.example"));
        // After sign-in the first tab, the stock list, is current.
        QCOMPARE(f->sayfalar()->currentIndex(), 0);
        QCOMPARE(f->sayfalar()->currentWidget()->objectName(), QStringLiteral("sstoklistesi"));
    }

    // Markup in what the server says about the dealer shows as the characters it is made of:
    // no label of the window takes it as rich text (no picture fetched, no link to click).
    void kotuIsaretlemeMetinOlarakGorunur()
    {
        // The firm name carries an image tag and a link, so taking it as rich text would fetch a
        // picture and show a clickable link.
        const QString cari = QStringLiteral("<img src=\"http://kotu.example/x.png\"><a href=\"x\">Demir</a> Oto");
        auto f = girisliForm(0, [&](TSonucBilgisi& b) {
            b.setADI(QStringLiteral("<b>AHMET</b>"));
            b.setCariAdi(cari);
            b.setSaticiAdi(QStringLiteral("<i>Selin</i>"));
        });
        auto* cariEtiketi = f->findChild<QLabel*>(QStringLiteral("cariadilbl"));
        QCOMPARE(cariEtiketi->text(), cari);
        QStringList zengin;
        for (const QLabel* l : f->findChildren<QLabel*>()) {
            // A label counts as rich when its format is RichText, or when it is AutoText and Qt's
            // mightBeRichText heuristic accepts its text.
            const bool zenginMi =
                l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            // Only labels whose text contains '<' are reported, so plain labels that happen to be
            // rich are not flagged.
            if (zenginMi && l->text().contains(QLatin1Char('<')))
                zengin << l->objectName() + QStringLiteral(": ") + l->text();
        }
        QVERIFY2(zengin.isEmpty(), qPrintable(zengin.join(QLatin1Char('\n'))));
        // Shown as text, the markup takes the room of its characters.
        QVERIFY(cariEtiketi->sizeHint().width() >
                cariEtiketi->fontMetrics().horizontalAdvance(QStringLiteral("<img src")));
    }

    void sekmelerSirayla()
    {
        auto f = girisliForm(0);
        const QStringList beklenen = {
            QStringLiteral("Stok Listesi"), QStringLiteral("Sepet"),        QStringLiteral("Önceki Siparişler"),
            QStringLiteral("Cari Ekstre"),  QStringLiteral("Yeni Stoklar"), QStringLiteral("Kampanyalı Stoklar"),
            QStringLiteral("Duyurular"),    QStringLiteral("Bakiyeler"),    QStringLiteral("Sanal Pos")};
        QStringList basliklar;
        for (int i = 0; i < f->sayfalar()->count(); ++i) {
            basliklar << f->sayfalar()->tabText(i);
            // Every list tab holds a list (the announcements a grid of pictures); the payment tab
            // holds a web page and the balances tab builds its window each time it is shown.
            const QString ad = f->sayfalar()->widget(i)->objectName();
            if (ad != QLatin1String("ss") && ad != QLatin1String("sTabbakiyeler"))
                QVERIFY(f->sayfalar()->widget(i)->findChild<QAbstractItemView*>());
        }
        QCOMPARE(basliklar, beklenen);
    }

    void kullaniciTipi_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("personel");
        QTest::addColumn<bool>("kampanyaSekmesi");
        QTest::addColumn<bool>("sepetteDurum");
        QTest::addColumn<bool>("kampanyaSutunlari");
        // Types 1 and 2 are staff. Type 3 drops DURUM from the cart. Type 4 drops the campaign tab
        // and the campaign columns. An unknown 9 behaves like 0.
        QTest::newRow("0 bayi") << 0 << false << true << true << true;
        QTest::newRow("1 personel") << 1 << true << true << true << true;
        QTest::newRow("2 personel") << 2 << true << true << true << true;
        QTest::newRow("3 durumsuz bayi") << 3 << false << true << false << true;
        QTest::newRow("4 kampanyasız bayi") << 4 << false << false << true << false;
        QTest::newRow("bilinmeyen 9") << 9 << false << true << true << true;
    }

    void kullaniciTipi()
    {
        QFETCH(int, tip);
        QFETCH(bool, personel);
        QFETCH(bool, kampanyaSekmesi);
        QFETCH(bool, sepetteDurum);
        QFETCH(bool, kampanyaSutunlari);
        auto f = girisliForm(tip);
        // isVisibleTo(f) measures visibility relative to the window, so the answer does not depend
        // on the window being on screen.
        QCOMPARE(f->findChild<QPushButton*>(QStringLiteral("musteritus"))->isVisibleTo(f.get()), personel);
        // The action named R1 must be visible exactly for staff.
        QCOMPARE(f->findChild<QAction*>(QStringLiteral("R1"))->isVisible(), personel);
        bool kampanyaVar = false;
        for (int i = 0; i < f->sayfalar()->count(); ++i)
            kampanyaVar |= f->sayfalar()->widget(i)->objectName() == QLatin1String("skampanyali");
        QCOMPARE(kampanyaVar, kampanyaSekmesi);

        Izgara* stok = f->izgara(QStringLiteral("sstoklistesi"));
        Izgara* sepet = f->izgara(QStringLiteral("ssepet"));
        Izgara* yeni = f->izgara(QStringLiteral("syeniler"));
        // For the stock, new and campaign grids, each staff-only quantity column must have both
        // sutunGorunur and sutunSunulan equal to personel.
        for (Izgara* g : {stok, yeni, f->izgara(QStringLiteral("skampanyali"))}) {
            for (const char* alan : {"KALAN", "ALINANSIPARIS", "VERILENSIPARIS"}) {
                QCOMPARE(g->sutunGorunur(QString::fromLatin1(alan)), personel);
                QCOMPARE(g->sutunSunulan(QString::fromLatin1(alan)), personel);
            }
        }
        // In the cart, KALAN follows staff status, while DURUM follows its own column of the
        // table.
        QCOMPARE(sepet->sutunGorunur(u"KALAN"), personel);
        QCOMPARE(sepet->sutunGorunur(u"DURUM"), sepetteDurum);
        QCOMPARE(sepet->sutunSunulan(u"DURUM"), sepetteDurum);
        QVERIFY(stok->sutunGorunur(u"DURUM")); // the stock grid keeps it for every kind
        for (Izgara* g : {stok, yeni}) {
            // KAMPFIYAT and K follow the campaign flag; only type 4 turns them off.
            QCOMPARE(g->sutunGorunur(u"KAMPFIYAT"), kampanyaSutunlari);
            QCOMPARE(g->sutunSunulan(u"K"), kampanyaSutunlari);
        }
    }

    void webSitesiMenusu()
    {
        auto f = girisliForm(0);
        QAction* a = f->findChild<QAction*>(QStringLiteral("httpwwwdravikcom1"));
        QCOMPARE(a->text(), QStringLiteral("www.zelvar.example"));
        f->aramaKutusu()->setText(QStringLiteral("FREN"));
        // The text is set and deselected so the test can see that triggering the site action
        // selects it again and gives it focus back.
        f->aramaKutusu()->deselect();
        m_platform.acilanlar.clear();
        a->trigger();
        // Exactly one open request, recorded by the platform with an "adres:" prefix.
        QCOMPARE(m_platform.acilanlar, QStringList{QStringLiteral("adres:http://www.zelvar.example/")});
        QCOMPARE(f->aramaKutusu()->selectedText(), QStringLiteral("FREN"));
        QVERIFY(f->aramaKutusu()->hasFocus());
    }

    // F3 and Ctrl+F bring the cursor back to the search box from anywhere in the window,
    // its text selected for the next word.
    void aramaKutusunaKisayol_data()
    {
        QTest::addColumn<int>("tus");
        QTest::addColumn<int>("degistirici");
        QTest::newRow("F3") << int(Qt::Key_F3) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+F") << int(Qt::Key_F) << int(Qt::ControlModifier);
    }

    void aramaKutusunaKisayol()
    {
        QFETCH(int, tus);
        QFETCH(int, degistirici);
        auto f = girisliForm(0);
        // The window must be active for its shortcuts to reach it.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QLineEdit* kutu = f->aramaKutusu();
        kutu->setText(QStringLiteral("FREN"));
        kutu->deselect();
        // Focus is moved to the stock grid's view, so the shortcut has to bring it back.
        f->izgara(QStringLiteral("sstoklistesi"))->gorunum()->setFocus();
        QVERIFY(!kutu->hasFocus());
        // The key goes to whichever widget has focus, as a user's key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tus), Qt::KeyboardModifiers(degistirici));
        QVERIFY(kutu->hasFocus());
        QCOMPARE(kutu->selectedText(), QStringLiteral("FREN"));
    }

    // A click anywhere on the menu button opens the general menu, not only on its arrow.
    void genelMenuDugmedenAcilir()
    {
        auto f = girisliForm(0);
        auto* dugme = f->findChild<QToolButton*>(QStringLiteral("Button3"));
        auto* menu = f->findChild<QMenu*>(QStringLiteral("Genelmenu"));
        QVERIFY(dugme && menu);
        bool acildi = false;
        // The menu runs its own loop: looked at and closed from inside it.
        QTimer::singleShot(0, menu, [&] {
            acildi = QApplication::activePopupWidget() == menu;
            menu->close();
        });
        // The click lands 8 px from the left edge, away from the arrow.
        QTest::mouseClick(dugme, Qt::LeftButton, Qt::NoModifier, QPoint(8, dugme->height() / 2));
        QTRY_VERIFY(acildi);
    }

    // At the design size every tab shows whole, counters included, with no scroll arrows, and the
    // salesperson's line of the header is not cut: whatever fonts the machine has.
    void tasarimBoyundaHepsiGorunur()
    {
        temaUygula();
        auto f = kimlikliForm(QStringLiteral("Demir Oto Yedek Parça İnşaat Sanayi ve Ticaret Ltd. Şti."),
                              QStringLiteral("Selma Aydemir Karaosmanoğlu"), QStringLiteral("0 532 000 00 10"),
                              QStringLiteral("selma.aydemir.karaosmanoglu@zelvar.example"));
        // The header's banner takes the width of its picture.
        QWidget* afis = f->findChild<QWidget*>(QStringLiteral("RxGIFAnimator1"));
        QVERIFY(afis);
        // The banner is fixed at 360 px, so the rest of the header gets a known width.
        afis->setFixedWidth(360);
        QTabWidget* sekmeler = f->sayfalar();
        // Counters as large as a dealer's day gives them.
        const QStringList sayacli = {QStringLiteral("1440=Stok Listesi"), QStringLiteral("99=Sepet"),
                                     QStringLiteral("Önceki Siparişler"), QStringLiteral("Cari Ekstre"),
                                     QStringLiteral("174=Yeni Stoklar"),  QStringLiteral("172=Kampanyalı Stoklar"),
                                     QStringLiteral("10=Duyurular"),      QStringLiteral("24=Bakiyeler"),
                                     QStringLiteral("Sanal Pos")};
        QCOMPARE(sekmeler->count(), sayacli.size());
        // The window at the design size, then the counters as they come in.
        f->resize(1350, 652);
        // resize can take effect later; QTRY_COMPARE retries until the size is exact.
        QTRY_COMPARE(f->size(), QSize(1350, 652));
        QApplication::sendPostedEvents();
        for (int i = 0; i < sayacli.size(); ++i) {
            sekmeler->setTabText(i, sayacli[i]);
            // Posted events are flushed after each title change so the tab bar recomputes its tab
            // sizes before it is measured.
            QApplication::sendPostedEvents();
        }

        QTabBar* bar = sekmeler->tabBar();
        const QFontMetrics fm(bar->font());
        int toplam = 0;
        for (int i = 0; i < bar->count(); ++i) {
            // For "1440=Stok Listesi", the required width is the width of the parsed title, plus
            // the width of "(1440)" when the parsed count is above zero, plus the icon width when
            // there is an icon.
            const TSonuc s = SekmeBasligiAyir(bar->tabText(i));
            int gereken = fm.horizontalAdvance(s.baslik);
            if (s.sayi > 0)
                gereken += fm.horizontalAdvance(u'(' + QString::number(s.sayi) + u')');
            if (!bar->tabIcon(i).isNull())
                gereken += bar->iconSize().width();
            QVERIFY2(bar->tabRect(i).width() >= gereken, qPrintable(s.baslik));
            toplam += bar->tabRect(i).width();
        }
        // The tabs together must fit the bar, and the last one must end inside it. Scroll arrows
        // are tool-button children of the bar and must stay hidden.
        QVERIFY2(toplam <= bar->width(), qPrintable(QStringLiteral("%1 > %2").arg(toplam).arg(bar->width())));
        QVERIFY(bar->tabRect(bar->count() - 1).right() < bar->width());
        for (const QToolButton* ok : bar->findChildren<QToolButton*>())
            QVERIFY(!ok->isVisible());

        for (const char* ad : {"kullanicilbl", "cariadilbl", "saticilbl"}) {
            const QLabel* l = f->findChild<QLabel*>(QLatin1String(ad));
            QVERIFY(l);
            // A wrapped label needs heightForWidth at its current width; any other label needs its
            // size hint.
            const int yukseklik = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
            QVERIFY2(yukseklik <= l->height(), ad);
            if (!l->wordWrap())
                QVERIFY2(l->sizeHint().width() <= l->width(), ad);
            const QRect yer(l->mapTo(f.get(), QPoint(0, 0)), l->size());
            QVERIFY2(f->rect().contains(yer), ad);
            const QWidget* panel = f->findChild<QWidget*>(QStringLiteral("Panel1"));
            // Each header label must lie wholly inside the window and inside Panel1.
            QVERIFY2(QRect(panel->mapTo(f.get(), QPoint(0, 0)), panel->size()).contains(yer), ad);
        }
    }

    // With ZELVAR_EKRAN set, the signed-in window of a staff user is saved there for a look.
    void ekranGoruntusu()
    {
        const QString yol = qEnvironmentVariable("ZELVAR_EKRAN");
        // Without the variable this test is skipped, not failed.
        if (yol.isEmpty())
            QSKIP("ZELVAR_EKRAN yok");
        temaUygula();
        auto f = girisliForm(1, [](TSonucBilgisi& b) {
            b.setADI(QStringLiteral("AHMET"));
            b.setCariAdi(QStringLiteral("Demir Oto Yedek Parça Ltd. Şti."));
            b.setSaticiAdi(QStringLiteral("Selin Kaya"));
        });
        f->resize(1350, 652);
        // Tab 1 gets a counter of 3 for the picture.
        f->sayfalar()->setTabText(1, QStringLiteral("3=Sepet"));
        QVERIFY(f->grab().save(yol));
    }

private:
    // The main window after the sign-in window has filled the session record and accepted.
    std::unique_ptr<TForm1> girisliForm(int tip, std::function<void(TSonucBilgisi&)> doldur = {})
    {
        auto f = std::make_unique<TForm1>();
        m_pencereler
            .pencere<Tgirisform>([tip, doldur](Tgirisform& g) {
                g.Bilgim->setMusteriTipi(tip);
                if (doldur)
                    doldur(*g.Bilgim);
            })
            .sonuc(QDialog::Accepted);
        // The start list's six server items, the server being unreachable.
        for (int i = 0; i < 6; ++i)
            m_pencereler.mesaj(QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"))
                .baslik(QStringLiteral("Hata"));
        // When FormCreate fails, the window is returned unshown so the caller can inspect
        // m_cikislar.
        if (!f->FormCreate())
            return f;
        f->show();
        QApplication::setActiveWindow(f.get());
        // Waits up to 5000 ms for pending work, so the labels and tabs are filled before the
        // checks.
        butunIslerBitsin(5000);
        return f;
    }

    // A dealer "AHMET" of the firm, with the salesperson's name, phone and mail.
    std::unique_ptr<TForm1> kimlikliForm(const QString& cari, const QString& satici, const QString& telefon,
                                         const QString& mail)
    {
        return girisliForm(0, [&](TSonucBilgisi& b) {
            b.setADI(QStringLiteral("AHMET"));
            b.setCariAdi(cari);
            b.setSaticiAdi(satici);
            b.setSaticiTelefon(telefon);
            b.setSaticiMail(mail);
        });
    }

    // Records what the window asks the platform to open, with "adres:" or "program:" prefixes as
    // the tests compare them.
    AtolyePlatformu m_platform;
    // The scripted dialogs and message boxes each test expects, answered in order.
    DiyalogSenaryosu m_pencereler;
    // Exit codes captured by the hook set in initTestCase.
    QList<int> m_cikislar;
};

QTEST_MAIN(TstAnaForm)
#include "tst_anaform.moc"
