#include "widgets/tarayici.h"

#include "widgets/tarayicimotoru.h"

#include <QPointer>
#include <QVBoxLayout>

// Stand-in until the engine's plugin is in the tree: only an engine given by a test is used.

namespace zelvar
{

namespace
{

std::function<TarayiciMotoru*()>& testMotoru()
{
    static std::function<TarayiciMotoru*()> m;
    return m;
}

TarayiciMotoru* motor()
{
    if (const auto& t = testMotoru())
        return t();
    return nullptr;
}

} // namespace

Tarayici::Tarayici(TarayiciMotoru& motor, QWidget* ust) : QWidget(ust)
{
    setAccessibleName(QStringLiteral("Web sayfası"));
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    m_gorunum = motor.gorunumOlustur(this);
    QWidget* gorunum = m_gorunum->widget();
    dikey->addWidget(gorunum);
    setFocusProxy(gorunum);
    QPointer<Tarayici> ben(this);
    m_gorunum->yuklenince([ben](bool basarili) {
        if (ben)
            emit ben->yuklemeBitti(basarili);
    });
}

Tarayici::~Tarayici()
{
    delete m_gorunum->widget();
}

void Tarayici::adresAc(const QString& adres)
{
    m_gorunum->adresAc(QUrl(adres, QUrl::TolerantMode));
}

QUrl Tarayici::url() const
{
    return m_gorunum->adres();
}

void Tarayici::metinIste(std::function<void(const QString&)> cevap)
{
    QPointer<Tarayici> ben(this);
    m_gorunum->metinIste([ben, cevap = std::move(cevap)](const QString& metin) {
        if (ben)
            cevap(metin);
    });
}

bool TarayiciVarmi()
{
    return motor() != nullptr;
}

Tarayici* TarayiciOlustur(QWidget* ust)
{
    TarayiciMotoru* m = motor();
    return m ? new Tarayici(*m, ust) : nullptr;
}

QString TarayiciHatasi()
{
    return {};
}

void setTarayiciMotoru(std::function<TarayiciMotoru*()> motor)
{
    testMotoru() = std::move(motor);
}

} // namespace zelvar
