// The dialog runner and the tests' scripted answers: a window runs for real without an
// answerer; with one it is answered once, modal or not; the scenario answers in order and
// fails the test for a window it did not expect and for one that never came.

#include "diyalogsenaryosu.h"
#include "widgets/diyalog.h"
#include "widgets/mesaj.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <vector>

using namespace zelvar;

namespace
{

// A small window with a field, "Tamam" and "Vazgeç".
class Pencere : public QDialog
{
    Q_OBJECT

public:
    // The object name lets a scenario step match this window by name, as siraylaCevaplar does with
    // "ornekPencere".
    Pencere()
    {
        setObjectName(QStringLiteral("ornekPencere"));
        auto* d = new QVBoxLayout(this);
        alan = new QLineEdit(this);
        // The ampersand marks a shortcut; a step's dugme("Tamam") still finds this button and
        // accepts the window.
        tamam = new QPushButton(QStringLiteral("&Tamam"), this);
        auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
        d->addWidget(alan);
        d->addWidget(tamam);
        d->addWidget(vazgec);
        connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
        connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    }
    QLineEdit* alan = nullptr;
    QPushButton* tamam = nullptr;
};

// Closes `d` with `sonuc` from the event loop that runs it.
void dongudeKapat(QDialog& d, int sonuc)
{
    // Queued so done() runs inside the loop that shows the window; called directly before
    // DiyalogCalistir it would act before the window opened.
    QMetaObject::invokeMethod(
        &d, [&d, sonuc] { d.done(sonuc); }, Qt::QueuedConnection);
}

} // namespace

class TstDiyalog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ---- the runner ----------------------------------------------------------------------

    void cevaplayiciYokkenGercektenCalisir()
    {
        Pencere d;
        bool gorundu = false;
        QMetaObject::invokeMethod(
            &d,
            [&] {
                // Runs inside the runner's own loop, so it sees the window shown and modal;
                // done(7) becomes the runner's result.
                gorundu = d.isVisible() && d.isModal();
                d.done(7);
            },
            Qt::QueuedConnection);
        QCOMPARE(DiyalogCalistir(d), 7);
        QVERIFY(gorundu);
        QVERIFY(!d.isVisible());
    }

    void bloklamadanAcilirVeSonucBirKezGelir()
    {
        QWidget ana;
        ana.show();
        auto* d = new Pencere;
        // Reparenting with its own flags keeps it a separate window owned by ana, which is why it
        // opens window-modal.
        d->setParent(&ana, d->windowFlags());
        QList<int> sonuclar;
        // Returns at once; the callback runs only when the window is closed.
        DiyalogAc(*d, [&](int s) { sonuclar << s; });
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowModality(), Qt::WindowModal);
        QVERIFY(sonuclar.isEmpty());
        d->done(QDialog::Accepted);
        // A second close after the first does not call the callback again.
        d->done(QDialog::Rejected);
        QCOMPARE(sonuclar, QList<int>{QDialog::Accepted});
    }

    // A window opens centred over its owner's window, kept on the screen; one its code placed
    // stays where it was put.
    void sahibininUstundeOrtalanir_data()
    {
        QTest::addColumn<QRect>("sahip");
        QTest::addColumn<QSize>("boy");
        QTest::addColumn<bool>("yerlestirilmis");
        // Owner 500x360 at (120,90) centres near (370,270), so a 300x200 window lands at about
        // (220,170), ignoring frames.
        QTest::newRow("ortada") << QRect(120, 90, 500, 360) << QSize(300, 200) << false;
        QTest::newRow("sahibinden büyük") << QRect(150, 100, 300, 200) << QSize(420, 330) << false;
        // The owner sits partly off the screen, so a centred window would not fit and is only kept
        // overlapping it.
        QTest::newRow("ekranın kenarında") << QRect(-200, -150, 400, 300) << QSize(300, 260) << false;
        QTest::newRow("kendi yerinde") << QRect(120, 90, 500, 360) << QSize(300, 200) << true;
    }
    void sahibininUstundeOrtalanir()
    {
        QFETCH(QRect, sahip);
        QFETCH(QSize, boy);
        QFETCH(bool, yerlestirilmis);
        QWidget ana;
        ana.setGeometry(sahip);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        auto* ic = new QWidget(&ana); // owned through a child, as a page's window is
        Pencere d;
        d.setParent(ic, d.windowFlags());
        d.resize(boy);
        if (yerlestirilmis)
            d.move(7, 9);
        QRect gorulen;
        QMetaObject::invokeMethod(
            &d, [&] { gorulen = d.frameGeometry(); }, Qt::QueuedConnection);
        dongudeKapat(d, QDialog::Accepted);
        DiyalogCalistir(d);
        const QRect alan = ana.screen()->availableGeometry();
        if (yerlestirilmis) {
            QCOMPARE(gorulen.topLeft(), QPoint(7, 9));
            return;
        }
        QVERIFY2(alan.contains(gorulen), qPrintable(QStringLiteral("%1,%2").arg(gorulen.x()).arg(gorulen.y())));
        // Centred wherever the screen leaves room for it.
        const QRect beklenen = [&] {
            QRect r(QPoint(), boy);
            r.moveCenter(ana.frameGeometry().center());
            return r;
        }();
        if (alan.contains(beklenen)) {
            const QPoint fark = gorulen.center() - beklenen.center();
            // Up to two pixels of drift are allowed for rounding.
            QVERIFY2(fark.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(fark.x()).arg(fark.y())));
        } else
            QVERIFY(gorulen.intersects(ana.frameGeometry()));
    }

    void cevaplayiciHerPencereyiBirKezCevaplar_data()
    {
        QTest::addColumn<bool>("pencereyiKapatir");
        QTest::newRow("kapatmadan sonuç verir") << false;
        QTest::newRow("pencereyi kapatır") << true;
    }

    void cevaplayiciHerPencereyiBirKezCevaplar()
    {
        QFETCH(bool, pencereyiKapatir);
        int sayi = 0;
        // Returns the answerer it replaces; none is set by default.
        const DiyalogCevaplayici onceki = setDiyalogCevaplayici([&](QDialog& d) {
            ++sayi;
            // Whether the answerer closes the window itself or only returns a code, the window
            // ends hidden and the code arrives once.
            if (pencereyiKapatir)
                d.done(4);
            return 4;
        });
        QVERIFY(!onceki);
        Pencere modal;
        QCOMPARE(DiyalogCalistir(modal), 4);
        QVERIFY(!modal.isVisible());

        Pencere acik;
        QList<int> sonuclar;
        DiyalogAc(acik, [&](int s) { sonuclar << s; });
        QCOMPARE(sonuclar, QList<int>{4});
        QVERIFY(!acik.isVisible());
        // One answer per window: the modal run and the non-blocking open.
        QCOMPARE(sayi, 2);
        // Restoring hands back this test's answerer, which is non-empty.
        QVERIFY(setDiyalogCevaplayici(onceki));
    }

    // A message box answered with a button code: the button when the box has it, else its
    // escape button.
    void mesajKutusuDugmeKoduylaCevaplanir_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<int>("sonuc");
        QTest::newRow("Hayır") << int(QMessageBox::No) << int(QMessageBox::No);
        QTest::newRow("Evet") << int(QMessageBox::Yes) << int(QMessageBox::Yes);
        // Ok is not in a Yes/No box, so the escape button No is used; a Rejected code gives No as
        // well.
        QTest::newRow("kutuda olmayan Tamam") << int(QMessageBox::Ok) << int(QMessageBox::No);
        QTest::newRow("Rejected") << int(QDialog::Rejected) << int(QMessageBox::No);
    }

    void mesajKutusuDugmeKoduylaCevaplanir()
    {
        QFETCH(int, cevap);
        QFETCH(int, sonuc);
        const DiyalogCevaplayici onceki = setDiyalogCevaplayici([cevap](QDialog&) { return cevap; });
        const auto s = MesajGoster(QStringLiteral("Silinsin mi?"), MesajTuru::Soru, QMessageBox::Yes | QMessageBox::No);
        // Restored before the comparison, so a failing QCOMPARE does not leave the answerer
        // installed.
        setDiyalogCevaplayici(onceki);
        QCOMPARE(int(s), sonuc);
    }

    // ---- the scenario ----------------------------------------------------------------------

    void siraylaCevaplar()
    {
        DiyalogSenaryosu s;
        QString gorulenBaslik;
        s.mesaj(QStringLiteral("Satırı silmek istiyor musunuz "))
            .baslik(QStringLiteral("Soru"))
            .dugme(QMessageBox::Yes);
        // Steps can name a window by type, run code on it, then press a button by its text.
        s.pencere<Pencere>([](Pencere& p) { p.alan->setText(QStringLiteral("12")); }).dugme(QStringLiteral("Tamam"));
        s.pencere(QStringLiteral("ornekPencere")).sonuc(5);
        // A regular expression matches any box text starting with "Bağlantı".
        s.mesaj(QRegularExpression(QStringLiteral("^Bağlantı"))).yap([&](QMessageBox& k) {
            gorulenBaslik = k.windowTitle();
        });
        QCOMPARE(s.bekleyen(), 4);

        // The scripted Yes wins over the default and escape buttons passed here.
        QCOMPARE(MesajGoster(QStringLiteral("Satırı silmek istiyor musunuz "), MesajTuru::Soru,
                             QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::No),
                 QMessageBox::Yes);
        Pencere p;
        QCOMPARE(DiyalogCalistir(p), int(QDialog::Accepted));
        QCOMPARE(p.alan->text(), QStringLiteral("12"));
        Pencere p2;
        QCOMPARE(DiyalogCalistir(p2), 5);
        // Unanswered: closed as Escape would, so the box gives its escape button.
        QCOMPARE(MesajGoster(QStringLiteral("Bağlantı\r\nKurulamadı"), MesajTuru::Hata, QMessageBox::Ok),
                 QMessageBox::Ok);
        // A box of MesajTuru::Hata shows the title "Hata".
        QCOMPARE(gorulenBaslik, QStringLiteral("Hata"));
        QCOMPARE(s.cevaplanan(), 4);
        QVERIFY(s.bitti());
    }

    void satirSonlariEsitlenir()
    {
        DiyalogSenaryosu s;
        s.mesaj(QStringLiteral("Hata Oluştu !\r\nHata: yok"));
        // A script written with CRLF matches a message sent with LF.
        DuzMesaj(QStringLiteral("Hata Oluştu !\nHata: yok"));
        QVERIFY(s.bitti());
    }

    // A picker that does not block goes through the same answers; the choice is read from
    // the picker itself.
    void bloklamayanDosyaSecici()
    {
        QTemporaryDir klasor;
        DiyalogSenaryosu s;
        s.dosya(klasor.filePath(QStringLiteral("liste.xlsx")));
        // An empty path answers the second picker as cancelled, which the callback turns into "-".
        s.dosya(QString());
        QStringList secilen;
        std::vector<std::unique_ptr<QFileDialog>> seciciler;
        for (int i = 0; i < 2; ++i) {
            // Kept alive in the vector so each callback can still read selectedFiles() after its
            // picker was answered.
            QFileDialog* secici =
                seciciler.emplace_back(std::make_unique<QFileDialog>(nullptr, QStringLiteral("Aç"))).get();
            DiyalogAc(*secici, [&secilen, secici](int sonuc) {
                secilen << (sonuc == QDialog::Accepted ? secici->selectedFiles().value(0) : QStringLiteral("-"));
            });
        }
        QCOMPARE(secilen, (QStringList{klasor.filePath(QStringLiteral("liste.xlsx")), QStringLiteral("-")}));
        QVERIFY(s.bitti());
    }

    void gosterilerekCalisir()
    {
        DiyalogSenaryosu s;
        bool ekrandaydi = false;
        // Left to close itself.
        s.pencere<Pencere>().gosterilerek(10000);
        // Steps inside its own loop, then closed with the given code.
        s.pencere<Pencere>()
            .gosterilerek(10000)
            .ekranda()
            .yap([&](Pencere& p) {
                ekrandaydi = p.isVisible() && p.isActiveWindow();
                // Real keystrokes reach the field because the window is shown and active.
                QTest::keyClicks(p.alan, QStringLiteral("abc"));
            })
            .sonuc(3);
        Pencere kendiKapanan;
        // This window closes itself with 9, which the first step leaves alone.
        dongudeKapat(kendiKapanan, 9);
        QCOMPARE(DiyalogCalistir(kendiKapanan), 9);
        Pencere p;
        QCOMPARE(DiyalogCalistir(p), 3);
        QVERIFY(ekrandaydi);
        QCOMPARE(p.alan->text(), QStringLiteral("abc"));
        QVERIFY(s.bitti());
    }

    void icIceSenaryolar()
    {
        DiyalogSenaryosu dis;
        dis.pencere<Pencere>().sonuc(1);
        {
            DiyalogSenaryosu ic;
            // While the inner scenario lives it answers first; once destroyed, the outer one
            // answers again.
            ic.pencere<Pencere>().sonuc(2);
            Pencere p;
            QCOMPARE(DiyalogCalistir(p), 2);
        }
        Pencere p;
        QCOMPARE(DiyalogCalistir(p), 1);
    }

    // ---- what fails the test ---------------------------------------------------------------

    void beklenmeyenPencereTestiBozar()
    {
        DiyalogSenaryosu s;
        // The scenario fails the check for the unexpected window, which is then closed as
        // rejected; Continue lets the test go on.
        QEXPECT_FAIL("", "no window was expected", Continue);
        Pencere p;
        QCOMPARE(DiyalogCalistir(p), int(QDialog::Rejected));
    }

    void baskaPencereTestiBozar()
    {
        DiyalogSenaryosu s;
        s.mesaj(QStringLiteral("Sipariş gönderilsin mi?"));
        QEXPECT_FAIL("", "a box was expected, a dialog came", Continue);
        Pencere p;
        QCOMPARE(DiyalogCalistir(p), int(QDialog::Rejected));
        // The mismatched step is still used up.
        QCOMPARE(s.bekleyen(), 0);
    }

    void gelmeyenPencereTestiBozar()
    {
        DiyalogSenaryosu s;
        s.pencere<Pencere>();
        QEXPECT_FAIL("", "the expected window never came", Continue);
        QVERIFY(!s.bitti());
        // bitti() reports the missing window and drops the step.
        QCOMPARE(s.bekleyen(), 0);
    }

    void olmayanDugmeTestiBozar()
    {
        DiyalogSenaryosu s;
        // The window has no "Gönder" button, so the step cannot press it and the window ends
        // rejected.
        s.pencere<Pencere>().dugme(QStringLiteral("Gönder"));
        QEXPECT_FAIL("", "the window has no such button", Continue);
        Pencere p;
        QCOMPARE(DiyalogCalistir(p), int(QDialog::Rejected));
    }

    void kapanmayanGosterilenPencereTestiBozar()
    {
        DiyalogSenaryosu s;
        // The window is left open past its short limit, which fails the test and closes it as
        // rejected.
        s.pencere<Pencere>().gosterilerek(50);
        QEXPECT_FAIL("", "the shown window stayed open", Continue);
        Pencere p;
        QCOMPARE(DiyalogCalistir(p), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TstDiyalog)
#include "tst_diyalog.moc"
