// Money arithmetic: rounding on the decimal value, line amounts as stored and as the item
// dialog shows them, the discount text and the totals panels.

#include "para.h"
#include "sayibicimi.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

using namespace zelvar;

namespace
{

// Builds the fixed-size Oranlar from a list. Entries not given stay 0 and entries beyond the
// array's size are dropped, so an empty list means no discount at all.
Oranlar oranlar(const QList<double>& l)
{
    Oranlar o{};
    for (qsizetype i = 0; i < l.size() && i < qsizetype(o.size()); ++i)
        o[size_t(i)] = l[i];
    return o;
}

} // namespace

class TstPara : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void yuvarla_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("yarım") << 0.125 << 0.13;
        // The binary values of these lie just below the half; the decimal value decides.
        QTest::newRow("ikili altında kalan yarım") << 0.255 << 0.26;
        QTest::newRow("1.005") << 1.005 << 1.01;
        QTest::newRow("0.285") << 0.285 << 0.29;
        // Halves round away from zero on both signs: -2.675 gives -2.68, and -0.005 gives -0.01.
        QTest::newRow("eksi yarım") << -0.125 << -0.13;
        QTest::newRow("eksi yarım sıfırdan uzağa") << -2.675 << -2.68;
        QTest::newRow("eksi küçük yarım") << -0.005 << -0.01;
        QTest::newRow("yarımın altı") << 0.12499 << 0.12;
        QTest::newRow("sıfır") << 0.0 << 0.0;
        QTest::newRow("küçük") << 0.004 << 0.0;
        // The sign of this zero is checked separately against OndalikYuvarla in
        // yuvarlaOndalikBasamaklaraUyar.
        QTest::newRow("küçük eksi sıfırlanır") << -0.004 << 0.0;
        QTest::newRow("büyük") << 1234567.894 << 1234567.89;
        // A carry can add a digit: 999.995 goes up to 1000.00. The billion-sized rows check that a
        // large integer part does not upset the half-up step.
        QTest::newRow("basamak artar") << 999.995 << 1000.0;
        QTest::newRow("milyarın hemen altında yarım") << 999999999.995 << 1000000000.0;
        QTest::newRow("milyardan büyük yarım") << 1234567890.125 << 1234567890.13;
    }

    void yuvarla()
    {
        QFETCH(double, deger);
        QFETCH(double, beklenen);
        QCOMPARE(Yuvarla(deger), beklenen);
    }

    // Rounding must not depend on the user's separators.
    void yuvarlaYereldenBagimsiz()
    {
        // Sets the process-wide default locale, whose Turkish form uses a decimal comma, and then
        // goes back to C. The result must be 1234.57 both times. The default is left at C for the
        // later cases.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCOMPARE(Yuvarla(1234.565), 1234.57);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(Yuvarla(1234.565), 1234.57);
    }

    void yuvarlaSayiOlmayaniKorur()
    {
        // NaN stays NaN, and negative infinity keeps its sign instead of turning into a finite
        // number.
        QVERIFY(std::isnan(Yuvarla(std::numeric_limits<double>::quiet_NaN())));
        QCOMPARE(Yuvarla(-std::numeric_limits<double>::infinity()), -std::numeric_limits<double>::infinity());
    }

    // The quick way through Yuvarla must give exactly, bit for bit, what the decimal digits give.
    void yuvarlaOndalikBasamaklaraUyar()
    {
        // Two results count as the same only when they are equal and share their sign bit, so -0.0
        // against 0.0 also fails.
        const auto ayni = [](double v) {
            const double a = Yuvarla(v);
            const double b = OndalikYuvarla(v, 2);
            return a == b && std::signbit(a) == std::signbit(b);
        };
        QVERIFY(ayni(0.125 + 0.125));
        QVERIFY(ayni(-0.004));
        // A fixed xorshift seed makes the 200000 pseudo-random values the same on every run, so a
        // failure can be replayed from the printed value.
        quint64 z = 88172645463325252ull;
        for (int i = 0; i < 200000; ++i) {
            z ^= z << 13;
            z ^= z >> 7;
            z ^= z << 17;
            // v spans roughly -1e9 to 1e9 divided by 1 to 1000, which leaves many fractional
            // digits. For example, z % 2000000000 = 1500000000 and z % 1000 = 3 give 5e8 / 4 =
            // 1.25e8.
            const double v = (double(z % 2000000000ull) - 1e9) / double(1 + z % 1000);
            const double yarim = std::floor(v * 1000.0) / 1000.0 + 0.005; // many near-halves
            // On failure, the value is printed with 17 significant digits, so the exact double can
            // be tried again.
            QVERIFY2(ayni(v), qPrintable(QString::number(v, 'g', 17)));
            QVERIFY2(ayni(yarim), qPrintable(QString::number(yarim, 'g', 17)));
        }
    }

    // Discounts apply one after another to what is left. In the first row, 2 × 100 = 200; 10% off
    // leaves 180 and 5% of 180 takes 9 more. That gives a discount of 29, a net of 171, VAT at 20%
    // of 34.2, and a net unit price of 171 / 2 = 85.5. Negative and zero rates are skipped.
    void satir_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<QList<double>>("oranlar");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<double>("indirim");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("vergi");
        QTest::addColumn<double>("netBirim");
        QTest::newRow("2 x 100, %10 ve %5, KDV 20")
            << 2.0 << 100.0 << QList<double>{10, 5, 0, 0} << 20.0 << 200.0 << 29.0 << 171.0 << 34.2 << 85.5;
        QTest::newRow("yarım kuruş") << 1.0 << 0.125 << QList<double>{} << 0.0 << 0.13 << 0.0 << 0.13 << 0.0 << 0.13;
        QTest::newRow("ikili 0.3") << 3.0 << 0.1 << QList<double>{} << 20.0 << 0.3 << 0.0 << 0.3 << 0.06 << 0.1;
        QTest::newRow("eksi ve sıfır oran atlanır")
            << 1.0 << 100.0 << QList<double>{-5, 0, 10, 0} << 0.0 << 100.0 << 10.0 << 90.0 << 0.0 << 90.0;
        // 600 × 0.9⁴ = 393.66, so the discount is 206.34. 18% VAT on the net is 70.8588, which
        // rounds to 70.86. 393.66 / 3 = 131.22.
        QTest::newRow("dört oran sırayla")
            << 3.0 << 200.0 << QList<double>{10, 10, 10, 10} << 18.0 << 600.0 << 206.34 << 393.66 << 70.86 << 131.22;
        // The stored line rounds its discount; the item dialog below does not.
        QTest::newRow("25+10+5, 3 adet") << 3.0 << 100.0 << QList<double>{25, 10, 5, 0} << 20.0 << 300.0 << 107.62
                                         << 192.38 << 38.48 << 64.13;
        // A zero quantity gives zero in every column, the net unit price included.
        QTest::newRow("miktar sıfır") << 0.0 << 50.0 << QList<double>{10, 0, 0, 0} << 20.0 << 0.0 << 0.0 << 0.0 << 0.0
                                      << 0.0;
    }

    void satir()
    {
        QFETCH(double, miktar);
        QFETCH(double, fiyat);
        QFETCH(QList<double>, oranlar);
        QFETCH(double, kdv);
        // ::oranlar names the file-scope helper, because the local QList fetched above has the
        // same name.
        const SatirTutarlari s = SatirHesapla(miktar, fiyat, ::oranlar(oranlar), kdv);
        QTEST(s.tutar, "tutar");
        QTEST(s.indirimTutar, "indirim");
        QTEST(s.netTutar, "net");
        QTEST(s.vergiTutari, "vergi");
        QTEST(s.netBirimFiyat, "netBirim");
    }

    // These are the item dialog's figures. With a discount of 107.625 the dialog keeps it
    // unrounded. The VAT-included unit price comes from the rounded net unit price: 64.13 × 1.2 =
    // 76.956, which gives 76.96. The grand total is that unit price times the quantity: 76.96 × 3
    // = 230.88.
    void kalem_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<int>("miktar");
        QTest::addColumn<QList<double>>("oranlar");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("indirim");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("netBirim");
        QTest::addColumn<double>("kdvDahil");
        QTest::addColumn<double>("genel");
        QTest::newRow("2 x 100, %10 ve %5, KDV 20")
            << 100.0 << 2 << QList<double>{10, 5, 0, 0} << 20.0 << 29.0 << 171.0 << 85.5 << 102.6 << 205.2;
        QTest::newRow("indirim yuvarlanmaz")
            << 100.0 << 3 << QList<double>{25, 10, 5, 0} << 20.0 << 107.625 << 192.38 << 64.13 << 76.96 << 230.88;
        QTest::newRow("miktar sıfır") << 100.0 << 0 << QList<double>{} << 20.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }

    void kalem()
    {
        QFETCH(double, fiyat);
        QFETCH(int, miktar);
        QFETCH(QList<double>, oranlar);
        QFETCH(double, kdv);
        // KalemHesapla takes the price first and an integer quantity, the reverse order of
        // SatirHesapla.
        const KalemTutarlari k = KalemHesapla(fiyat, miktar, ::oranlar(oranlar), kdv);
        QTEST(k.indirimTutar, "indirim");
        QTEST(k.netTutar, "net");
        QTEST(k.netBirimFiyat, "netBirim");
        QTEST(k.kdvDahilBirimFiyat, "kdvDahil");
        QTEST(k.genelTutar, "genel");
    }

    // Tax works from the already rounded net. 64.125 becomes 64.13, then 64.13 × 1.2 = 76.956
    // gives 76.96, and the tax is 12.83. With 8%, 19.99 × 1.08 = 21.5892 gives 21.59 and a tax of
    // 1.60.
    void netFiyat_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<QList<double>>("oranlar");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("kdvDahil");
        QTest::addColumn<double>("vergi");
        QTest::newRow("25+10+5: yarım yukarı")
            << 100.0 << QList<double>{25, 10, 5, 0} << 20.0 << 64.13 << 76.96 << 12.83;
        QTest::newRow("indirimsiz: 1.2 katı") << 100.0 << QList<double>{} << 20.0 << 100.0 << 120.0 << 20.0;
        QTest::newRow("KDV 8") << 19.99 << QList<double>{0, 0, 0, 0} << 8.0 << 19.99 << 21.59 << 1.6;
    }

    void netFiyat()
    {
        QFETCH(double, fiyat);
        QFETCH(QList<double>, oranlar);
        QFETCH(double, kdv);
        const double net = NetFiyat(fiyat, ::oranlar(oranlar));
        QTEST(net, "net");
        QTEST(VergiDahil(net, kdv), "kdvDahil");
        QTEST(VergiTutari(net, kdv), "vergi");
    }

    // Positive rates are joined with "+" in their order, with a decimal comma. Zero and negative
    // rates are left out, and no rates at all gives an empty string.
    void indirimYazisi_data()
    {
        QTest::addColumn<QList<double>>("oranlar");
        QTest::addColumn<QString>("yazi");
        QTest::newRow("üç oran") << QList<double>{25, 10, 5, 0} << QStringLiteral("25+10+5");
        QTest::newRow("ondalık virgül") << QList<double>{2.5, 0, 0, 1} << QStringLiteral("2,5+1");
        QTest::newRow("eksi atlanır") << QList<double>{-5, 12.75, 0, 0} << QStringLiteral("12,75");
        QTest::newRow("indirim yok") << QList<double>{} << QString();
    }

    void indirimYazisi()
    {
        QFETCH(QList<double>, oranlar);
        QTEST(IndirimYazisi(::oranlar(oranlar)), "yazi");
    }

    // Each row gives (amount, discount, tax). The net and both panels' tax and grand total.
    void toplamlar_data()
    {
        // The net is the amount less the discount. The first panel's tax is the sum of the line
        // taxes, and the second panel's tax is 20% of the net; each panel's grand total is its net
        // plus its tax. For "A 100, D 10": amounts 60 + 40 and discounts 4 + 6 give a net of 90, a
        // tax of 18 and a total of 108.
        QTest::addColumn<QList<double>>("tutarlar");
        QTest::addColumn<QList<double>>("indirimler");
        QTest::addColumn<QList<double>>("vergiler");
        QTest::addColumn<double>("A");
        QTest::addColumn<double>("D");
        QTest::addColumn<double>("N");
        QTest::addColumn<double>("satirVergisi");
        QTest::addColumn<double>("satirGenel");
        QTest::addColumn<double>("yirmiVergi");
        QTest::addColumn<double>("yirmiGenel");
        using L = QList<double>;
        QTest::newRow("boş") << L{} << L{} << L{} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("sepet 100, 12.5, 17.5")
            << L{100} << L{12.5} << L{17.5} << 100.0 << 12.5 << 87.5 << 17.5 << 105.0 << 17.5 << 105.0;
        QTest::newRow("net 100") << L{100} << L{0} << L{0} << 100.0 << 0.0 << 100.0 << 0.0 << 100.0 << 20.0 << 120.0;
        QTest::newRow("A 100, D 10") << L{60, 40} << L{4, 6} << L{0, 0} << 100.0 << 10.0 << 90.0 << 0.0 << 90.0 << 18.0
                                     << 108.0;
        QTest::newRow("net 0.05") << L{0.05} << L{0} << L{0} << 0.05 << 0.0 << 0.05 << 0.0 << 0.05 << 0.01 << 0.06;
        // Rounding once at the end would give 0.25.
        QTest::newRow("iki kez 0.125") << L{0.125, 0.125} << L{0, 0} << L{0, 0} << 0.26 << 0.0 << 0.26 << 0.0 << 0.26
                                       << 0.05 << 0.31;
        // Rounding once would give A 1.00, D 0.34, V 0.13.
        QTest::newRow("çok ondalıklı satırlar")
            << L{0.333, 0.333, 0.333} << L{0.114, 0.114, 0.114} << L{0.0444, 0.0444, 0.0444} << 0.99 << 0.33 << 0.66
            << 0.12 << 0.78 << 0.13 << 0.79;
        // 100 - 10.005 is a decimal half: 90.00, not 89.99.
        QTest::newRow("eksi satır") << L{100, -10.005} << L{0, 0} << L{18, -1.8} << 90.0 << 0.0 << 90.0 << 16.2 << 106.2
                                    << 18.0 << 108.0;
        // A discount larger than the amount is not clamped: the net is -10, the 20% tax is -2 and
        // the total is -12.
        QTest::newRow("eksi net") << L{10} << L{20} << L{0} << 10.0 << 20.0 << -10.0 << 0.0 << -10.0 << -2.0 << -12.0;
    }

    void toplamlar()
    {
        QFETCH(QList<double>, tutarlar);
        QFETCH(QList<double>, indirimler);
        QFETCH(QList<double>, vergiler);
        // Per the rows above, each ekle rounds a line's figures as it adds them: two lines of
        // 0.125 give 0.13 + 0.13 = 0.26.
        YuruyenToplam toplam;
        for (qsizetype i = 0; i < tutarlar.size(); ++i)
            toplam.ekle(tutarlar[i], indirimler[i], vergiler[i]);

        const Toplamlar sepet = toplam.satirVergileriyle();
        QTEST(sepet.tutar, "A");
        QTEST(sepet.indirim, "D");
        QTEST(sepet.net, "N");
        QTEST(sepet.vergi, "satirVergisi");
        QTEST(sepet.genel, "satirGenel");

        const Toplamlar yirmi = toplam.yuzdeYirmiVergiyle();
        QTEST(yirmi.tutar, "A");
        QTEST(yirmi.indirim, "D");
        QTEST(yirmi.net, "N");
        QTEST(yirmi.vergi, "yirmiVergi");
        QTEST(yirmi.genel, "yirmiGenel");
    }
};

QTEST_APPLESS_MAIN(TstPara)
#include "tst_para.moc"
