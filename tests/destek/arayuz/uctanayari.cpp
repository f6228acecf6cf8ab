#include "uctanayari.h"

#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "testsunucusu.h"
#include "widgets/baglantikontrol.h"

#include <QTest>

using namespace zelvar;

void uctanAyarla(const TestSunucusu& sunucu)
{
    Yapilandirma y;
    y.sunucuHost = QStringLiteral("127.0.0.1");
    y.sunucuPort = sunucu.rpcPort();
    y.sunucuPin = sunucu.pin();
    y.webTaban = QStringLiteral("https://127.0.0.1:%1/").arg(sunucu.webPort());
    Yapilandirma::setGecerli(y);
    // Any program exit becomes a test failure.
    setCikisYakalayici([](int) { QFAIL("the program ended"); });
    // The retry wait returns at once.
    setBaglantiBeklemesi([](int) {});
}

void uctanBirak()
{
    setCikisYakalayici({});
    setBaglantiBeklemesi({});
}
