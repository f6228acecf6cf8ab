// The focus frame: the focused edit, button, list or grid carries a solid frame in the focus
// colour, and nothing else does.

#include "widgets/izgara.h"
#include "widgets/odakcercevesi.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zelvar;

namespace
{

// Counts the pixels in the widget's grabbed image that equal kOdakRengi exactly. After the RGB32
// conversion each pixel can be compared with kOdakRengi.rgb() directly, so blended edge pixels are
// not counted.
int odakPikselleri(QWidget* w)
{
    const QImage resim = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            n += resim.pixel(x, y) == kOdakRengi.rgb();
    return n;
}

} // namespace

class TstOdakCercevesi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Wraps Fusion in OdakCercevesi for the whole run, so every widget in each row is painted
    // through the focus frame style.
    void initTestCase() { QApplication::setStyle(new OdakCercevesi(QStyleFactory::create(QStringLiteral("Fusion")))); }

    void odaktakiCerceveli_data()
    {
        QTest::addColumn<QString>("tur");
        // Each row name picks a widget kind in odaktakiCerceveli. "ızgara" matches none of those
        // branches and so gets the grid.
        for (const char* t : {"satır kutusu", "düğme", "araç düğmesi", "açılır liste", "metin kutusu", "ızgara"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }

    void odaktakiCerceveli()
    {
        QFETCH(QString, tur);
        QWidget pencere;
        auto* dikey = new QVBoxLayout(&pencere);
        // A second edit gives focus somewhere to go, so the widget under test can first be checked
        // without focus.
        auto* diger = new QLineEdit(&pencere);
        dikey->addWidget(diger);
        QWidget* w = nullptr;
        if (tur == u"satır kutusu") {
            w = new QLineEdit(&pencere);
        } else if (tur == u"düğme") {
            w = new QPushButton(QStringLiteral("Gönder"), &pencere);
        } else if (tur == u"araç düğmesi") {
            auto* d = new QToolButton(&pencere);
            d->setFocusPolicy(Qt::StrongFocus);
            // With the fixed size, the final check needs at least 48 + 32 = 80 pixels in the focus
            // colour.
            d->setFixedSize(48, 32);
            w = d;
        } else if (tur == u"açılır liste") {
            auto* c = new QComboBox(&pencere);
            c->addItems({QStringLiteral("Alıcı Ödemeli"), QStringLiteral("Gönderici Ödemeli")});
            w = c;
        } else if (tur == u"metin kutusu") {
            w = new QPlainTextEdit(&pencere);
        }
        if (w) {
            dikey->addWidget(w);
        } else {
            auto* g = new Izgara(&pencere);
            dikey->addWidget(g);
            // For the grid, the frame is measured on the view returned by gorunum(), not on the
            // Izgara around it.
            w = g->gorunum();
        }
        pencere.resize(300, 240);
        pencere.show();
        QApplication::setActiveWindow(&pencere);
        // The hasFocus checks below depend on the window being active, so the test waits for
        // activation first.
        QVERIFY(QTest::qWaitForWindowActive(&pencere));

        diger->setFocus();
        QVERIFY(!w->hasFocus());
        // With focus elsewhere, not one pixel may be in the focus colour.
        QCOMPARE(odakPikselleri(w), 0);
        w->setFocus(Qt::MouseFocusReason); // a click shows it as well as a key
        QVERIFY(w->hasFocus());
        // A frame all around, two pixels deep, at least on the three sides a parent never covers.
        const int n = odakPikselleri(w);
        // Width plus height is a loose lower bound. Two-pixel lines on three sides give about 4 ×
        // height + 2 × width pixels.
        QVERIFY2(n >= w->width() + w->height(), qPrintable(QString::number(n)));
    }
};

QTEST_MAIN(TstOdakCercevesi)
#include "tst_odakcercevesi.moc"
