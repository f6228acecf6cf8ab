// Pictures of announcements and opening screens arrive as hexadecimal text.

#include "onaltilik.h"

#include <QTest>

using namespace zelvar;

class TstOnaltilik : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cozer_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QByteArray>("bayt");
        QTest::newRow("boş") << QString() << QByteArray();
        QTest::newRow("JPEG başı") << QStringLiteral("FFD8FFE0") << QByteArray("\xFF\xD8\xFF\xE0", 4);
        QTest::newRow("küçük harf") << QStringLiteral("ffd8") << QByteArray("\xFF\xD8", 2);
        QTest::newRow("sıfır bayt") << QStringLiteral("0000") << QByteArray(2, '\0');
        // A single character left at the end is one byte of one digit.
        QTest::newRow("tek hane sonda") << QStringLiteral("ABC") << QByteArray("\xAB\x0C", 2);
        QTest::newRow("yalnız tek hane") << QStringLiteral("7") << QByteArray("\x07", 1);
    }

    void cozer()
    {
        QFETCH(QString, metin);
        QFETCH(QByteArray, bayt);
        QCOMPARE(HexCoz(metin), bayt);
    }

    // Nothing is skipped: a piece that is not hexadecimal is an error, wherever it is.
    void hexOlmayanParcaHata_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("harf") << QStringLiteral("FFDG");
        QTest::newRow("boşluk") << QStringLiteral("FF D8");
        QTest::newRow("tek hane sonda harf") << QStringLiteral("FFZ");
        QTest::newRow("Türkçe harf") << QStringLiteral("İF");
        QTest::newRow("işaret") << QStringLiteral("-1");
    }

    void hexOlmayanParcaHata()
    {
        QFETCH(QString, metin);
        QVERIFY_THROWS_EXCEPTION(HexHatasi, HexCoz(metin));
    }
};

QTEST_APPLESS_MAIN(TstOnaltilik)
#include "tst_onaltilik.moc"
