/*
 * Checks SayiBicimle, which turns a double into text using a display pattern and a locale, and
 * SayiFormatla, which gives a result table's columns their display pattern. Each data row pairs a
 * value, a pattern, a locale choice and the expected text, and bicimler runs every row through one
 * call.
 */
#include "sayibicimi.h"
#include "sonuctablosu.h"

#include <QTest>

using namespace zelvar;

class TstSayiBicimi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bicimler_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("bicim");
        QTest::addColumn<bool>("turkce");
        QTest::addColumn<QString>("beklenen");

        const QString para = QStringLiteral("#,###,##0.00");
        // In yuvarla the integer part holds no 0, so zero prints as ",00" with no leading digit.
        // ikiHane holds two 0s, so 7.5 prints as "07,50".
        const QString yuvarla = QStringLiteral("#,###,##.00");
        const QString ikiHane = QStringLiteral("#,###,##00.00");
        // The two sections are split by ';'. The second is used for negatives and carries its own
        // minus, so -1500.25 gives "-1.500,25 TL".
        const QString tl = QStringLiteral(",0.00 TL;-,0.00 TL");
        QTest::newRow("para tr") << 1234.5 << para << true << QStringLiteral("1.234,50");
        QTest::newRow("para en") << 1234.5 << para << false << QStringLiteral("1,234.50");
        QTest::newRow("para sıfır") << 0.0 << para << true << QStringLiteral("0,00");
        QTest::newRow("para milyon") << 1234567.891 << para << true << QStringLiteral("1.234.567,89");
        QTest::newRow("para eksi") << -1234.5 << para << true << QStringLiteral("-1.234,50");
        // Halves round away from zero: 0.125 gives 0,13 and -2.675 gives -2,68. 1.005 is stored a
        // hair below itself in binary, yet it still gives 1,01.
        QTest::newRow("para yarım yukarı") << 0.125 << para << true << QStringLiteral("0,13");
        QTest::newRow("para ikili yaklaşım") << 1.005 << para << true << QStringLiteral("1,01");
        QTest::newRow("para eksi yarım") << -2.675 << para << true << QStringLiteral("-2,68");
        // A negative that rounds to zero loses its sign.
        QTest::newRow("küçük eksi sıfırlanır") << -0.001 << para << true << QStringLiteral("0,00");
        QTest::newRow("tam hanesiz sıfır") << 0.0 << yuvarla << true << QStringLiteral(",00");
        QTest::newRow("tam hanesiz yarım") << 0.5 << yuvarla << true << QStringLiteral(",50");
        QTest::newRow("tam hanesiz büyük") << 1234.567 << yuvarla << true << QStringLiteral("1.234,57");
        QTest::newRow("iki hane sıfır") << 0.0 << ikiHane << true << QStringLiteral("00,00");
        QTest::newRow("iki hane yedi buçuk") << 7.5 << ikiHane << true << QStringLiteral("07,50");
        QTest::newRow("iki hane büyük") << 12345.0 << ikiHane << true << QStringLiteral("12.345,00");
        QTest::newRow("TL artı") << 1500.0 << tl << true << QStringLiteral("1.500,00 TL");
        QTest::newRow("TL eksi") << -1500.25 << tl << true << QStringLiteral("-1.500,25 TL");
        QTest::newRow("TL en") << -1500.25 << tl << false << QStringLiteral("-1,500.25 TL");
        // Rounding can carry into a new digit and a new group: 999.995 becomes 1.000,00.
        QTest::newRow("yuvarlamada basamak artar") << 999.995 << para << true << QStringLiteral("1.000,00");
    }

    void bicimler()
    {
        QFETCH(double, deger);
        QFETCH(QString, bicim);
        QFETCH(bool, turkce);
        QFETCH(QString, beklenen);
        // The Turkish locale groups with '.' and separates decimals with ','. The C locale does
        // the reverse.
        const QLocale yerel = turkce ? QLocale(QLocale::Turkish, QLocale::Turkey) : QLocale::c();
        QCOMPARE(SayiBicimle(deger, bicim, yerel), beklenen);
    }

    // Only the Float column gets the money pattern. The Integer, Currency and Bcd columns keep an
    // empty display format.
    void yalnizDuzOndalikSutunlarBicimlenir()
    {
        SonucTablosu t;
        t.sutunEkle({QStringLiteral("STOKNO"), AlanTuru::Integer});
        t.sutunEkle({QStringLiteral("TUTAR"), AlanTuru::Currency});
        t.sutunEkle({QStringLiteral("ORAN"), AlanTuru::Bcd});
        t.sutunEkle({QStringLiteral("FIYAT"), AlanTuru::Float});
        SayiFormatla(t);
        QVERIFY(t.sutun(0).gosterimBicimi.isEmpty());
        QVERIFY(t.sutun(1).gosterimBicimi.isEmpty());
        QVERIFY(t.sutun(2).gosterimBicimi.isEmpty());
        QCOMPARE(t.sutun(3).gosterimBicimi, QStringLiteral("#,###,##0.00"));
    }
};

QTEST_APPLESS_MAIN(TstSayiBicimi)
#include "tst_sayibicimi.moc"
