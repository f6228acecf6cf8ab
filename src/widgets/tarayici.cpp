#include "widgets/tarayici.h"

#include "platform/yapilandirma.h"
#include "remote/tlsaktarici.h"
#include "widgets/tarayicimotoru.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QPointer>
#include <QVBoxLayout>

QT_BEGIN_NAMESPACE
// QtGui's setter of the context that every GL context shares with: exported, but without a
// public header (the engine declares it the same way).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace zelvar
{

namespace
{

const QString kEklentiDosyasi = QStringLiteral("zelvarb2b-tarayici.so");

std::function<TarayiciMotoru*()>& testMotoru()
{
    static std::function<TarayiciMotoru*()> m;
    return m;
}

struct Yukleme {
    bool denendi = false;
    TarayiciMotoru* motor = nullptr;
    QString hata;
    TlsAktarici* aktarici = nullptr; // with a pin: the firm's web host, for the engine
};

Yukleme& yukleme()
{
    static Yukleme y;
    return y;
}

QOpenGLContext* paylasilanBaglam = nullptr;

void paylasilanBaglamiBirak()
{
    if (QOpenGLContext::globalShareContext() == paylasilanBaglam)
        qt_gl_set_global_share_context(nullptr);
    delete paylasilanBaglam;
    paylasilanBaglam = nullptr;
}

// The engine draws through GL contexts that share with one global context. Linked into the
// program, the engine would make it as the application starts (so would Qt for
// Qt::AA_ShareOpenGLContexts), and every start would pay for a GL context; loaded later, the
// engine finds the same context made here, just before it loads. Every GL context made after
// this shares with it. The attribute itself stays unset: set now, it only draws a warning, and
// what still reads it (a web view moved to another window) manages without it.
void paylasilanGlBaglaminiKur()
{
    if (QOpenGLContext::globalShareContext())
        return;
    paylasilanBaglam = new QOpenGLContext;
    paylasilanBaglam->setFormat(QSurfaceFormat::defaultFormat());
    paylasilanBaglam->create();
    qt_gl_set_global_share_context(paylasilanBaglam);
    qAddPostRoutine(paylasilanBaglamiBirak);
}

TarayiciMotoru* eklentidenYukle(QString& hata)
{
    // The engine cannot be unloaded; the loader stays until the process ends.
    static QPluginLoader yukleyici;
    const QString klasor = QCoreApplication::applicationDirPath();
    QStringList hatalar;
    for (const QString& yer :
         {klasor, klasor + QStringLiteral("/../lib"), klasor + QStringLiteral("/../lib/zelvarb2b")}) {
        const QString yol = QDir::cleanPath(yer + QLatin1Char('/') + kEklentiDosyasi);
        if (!QFileInfo::exists(yol))
            continue;
        paylasilanGlBaglaminiKur();
        yukleyici.setFileName(yol);
        QObject* kok = yukleyici.instance();
        if (auto* motor = qobject_cast<TarayiciMotoru*>(kok))
            return motor;
        hatalar << (kok ? yol + QStringLiteral(": beklenen arayüzü sunmuyor") : yukleyici.errorString());
    }
    hata = hatalar.isEmpty() ? kEklentiDosyasi + QStringLiteral(" bulunamadı") : hatalar.join(QStringLiteral("; "));
    return nullptr;
}

void aktariciyiBirak()
{
    delete yukleme().aktarici;
    yukleme().aktarici = nullptr;
}

// With a pin the engine never connects to the firm's web host itself: its flags resolve the
// host to the relay, which speaks to the host only once its certificate is the pinned one, so
// a certificate the system trusts for the host never reaches the engine. The engine reads the
// flags once, as it starts: this runs before the plugin loads.
bool aktariciyiKur(QString& hata)
{
    const Yapilandirma& y = Yapilandirma::gecerli();
    const QUrl taban(y.webTaban);
    if (y.sunucuPin.trimmed().isEmpty() || taban.scheme() != QLatin1String("https") || taban.host().isEmpty())
        return true;
    auto* a = new TlsAktarici(taban.host(), quint16(taban.port(443)), y.sunucuPin);
    if (!a->baslat(hata)) {
        delete a;
        hata = QStringLiteral("güvenli aktarım başlatılamadı: ") + hata;
        return false;
    }
    yukleme().aktarici = a;
    qAddPostRoutine(aktariciyiBirak);
    QByteArray bayraklar = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").trimmed();
    if (!bayraklar.isEmpty())
        bayraklar += ' ';
    // The first rule leads the host's addresses to the relay before a proxy is chosen (a proxy
    // would otherwise be handed the host's name); the second covers what only resolves names.
    const QByteArray kural = "\"MAP " + QUrl::toAce(taban.host()) + " 127.0.0.1:" + QByteArray::number(a->port()) + '"';
    bayraklar += "--host-rules=" + kural + " --host-resolver-rules=" + kural;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", bayraklar);
    return true;
}

TarayiciMotoru* motor()
{
    if (const auto& t = testMotoru())
        return t();
    Yukleme& y = yukleme();
    if (!y.denendi) {
        y.denendi = true;
        if (aktariciyiKur(y.hata))
            y.motor = eklentidenYukle(y.hata);
        if (!y.motor)
            qWarning("Gömülü tarayıcı yüklenemedi, sayfalar kullanıcının tarayıcısında açılacak: %s",
                     qUtf8Printable(y.hata));
    }
    return y.motor;
}

} // namespace

Tarayici::Tarayici(TarayiciMotoru& motor, QWidget* ust) : QWidget(ust)
{
    setAccessibleName(QStringLiteral("Web sayfası"));
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    m_gorunum = motor.gorunumOlustur(this);
    // The engine meets the firm's host only through the relay, so the relay's certificate is the
    // only one it takes beside those the system trusts.
    const TlsAktarici* aktarici = yukleme().aktarici;
    m_gorunum->sertifikaPiniAyarla(aktarici ? aktarici->parmakIzi() : QString());
    QWidget* gorunum = m_gorunum->widget();
    dikey->addWidget(gorunum);
    setFocusProxy(gorunum);
    QPointer<Tarayici> ben(this);
    m_gorunum->yuklenince([ben](bool basarili) {
        if (ben && !ben->m_gidiyor)
            emit ben->yuklemeBitti(basarili);
    });
}

Tarayici::~Tarayici()
{
    // A dying page answers the questions still open, with nothing; whoever asked may already
    // be gone with this browser's owner, so those answers go nowhere.
    m_gidiyor = true;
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
        if (ben && !ben->m_gidiyor)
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
    return yukleme().hata;
}

TlsAktarici* TarayiciAktaricisi()
{
    return yukleme().aktarici;
}

void setTarayiciMotoru(std::function<TarayiciMotoru*()> motor)
{
    testMotoru() = std::move(motor);
}

} // namespace zelvar
