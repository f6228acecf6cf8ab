/*
 * Answers dialogs from a queue of expectations. The constructor installs cevapla as the dialog
 * answerer and keeps the previous answerer, which the destructor puts back. ekle appends a Kayit
 * that a Beklenti then fills with steps. cevapla pops the head of the queue, checks the window
 * against its matcher and title, then runs the steps either on the hidden window or inside a modal
 * exec(). Expectations left in the queue are reported by bitti().
 */
#include "diyalogsenaryosu.h"

#include "widgets/diyalog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

namespace diyalog_ic
{

namespace
{

void basarisiz(const QString& neden, const std::source_location& yer)
{
    // The failure is recorded at the location passed in, normally the test line that queued the
    // expectation, not at this file.
    QTest::qFail(qPrintable(neden), yer.file_name(), static_cast<int>(yer.line()));
}

// Line breaks as the box shows them.
QString duz(QString metin)
{
    // "\r\n" has to be replaced first; replacing '\r' first would turn each "\r\n" into "\n\n".
    metin.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    metin.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return metin;
}

// What came, in a few words: class, object name, title and, for a box, its text.
QString tarif(const QDialog& d)
{
    // className is that of the most derived class, for example a QMessageBox subclass's own name.
    QString s = QString::fromLatin1(d.metaObject()->className());
    if (!d.objectName().isEmpty())
        s += QStringLiteral(" (%1)").arg(d.objectName());
    if (!d.windowTitle().isEmpty())
        s += QStringLiteral(" titled \"%1\"").arg(d.windowTitle());
    if (const auto* k = qobject_cast<const QMessageBox*>(&d))
        s += QStringLiteral(" saying \"%1\"").arg(k->text());
    return s;
}

QString yazisi(const QAbstractButton& b)
{
    QString s = b.text();
    // Drops mnemonic markers, so "&Evet" compares equal to "Evet".
    s.remove(QLatin1Char('&'));
    return s;
}

} // namespace

void dugmeyeBas(QDialog& pencere, QMessageBox::StandardButton dugme, const std::source_location& y)
{
    // Only a message box has standard buttons; any other dialog fails the test here.
    auto* kutu = qobject_cast<QMessageBox*>(&pencere);
    QAbstractButton* b = kutu ? kutu->button(dugme) : nullptr;
    if (!b) {
        basarisiz(QStringLiteral("%1 has no standard button 0x%2 to press")
                      .arg(tarif(pencere))
                      .arg(static_cast<uint>(dugme), 0, 16),
                  y);
        return;
    }
    b->click();
}

void dugmeyeBas(QDialog& pencere, const QString& yazi, const std::source_location& y)
{
    QStringList gorulen;
    for (QAbstractButton* b : pencere.findChildren<QAbstractButton*>()) {
        // Hidden buttons are skipped and are not listed in the failure message.
        if (!b->isVisibleTo(&pencere))
            continue;
        gorulen << yazisi(*b);
        // The first visible, enabled button with that caption is clicked; a visible but disabled
        // one is only listed.
        if (yazisi(*b) == yazi && b->isEnabled()) {
            b->click();
            return;
        }
    }
    basarisiz(QStringLiteral("%1 has no enabled button \"%2\" (buttons: %3)")
                  .arg(tarif(pencere), yazi, gorulen.join(QStringLiteral(", "))),
              y);
}

void ekranaGelsin(QDialog& pencere, const std::source_location& y)
{
    if (!pencere.isVisible()) {
        basarisiz(QStringLiteral("%1 is not shown: ekranda() needs gosterilerek()").arg(tarif(pencere)), y);
        return;
    }
    if (!QTest::qWaitForWindowExposed(&pencere)) {
        basarisiz(QStringLiteral("%1 never came on the screen").arg(tarif(pencere)), y);
        return;
    }
    // Without a window manager (Xvfb) nothing activates a new window.
    if (!pencere.isActiveWindow())
        QApplication::setActiveWindow(&pencere);
    // Also covers the case where setActiveWindow had no effect.
    if (!QTest::qWaitForWindowActive(&pencere))
        basarisiz(QStringLiteral("%1 never became the active window").arg(tarif(pencere)), y);
}

} // namespace diyalog_ic

using diyalog_ic::Kayit;

namespace
{

// Runs the steps on the hidden window, then closes what they left open.
int gizliCalistir(QDialog& d, Kayit& k)
{
    // The QPointer notices a step that deletes the dialog; `kapandi` notices a step that calls
    // done().
    QPointer<QDialog> p(&d);
    bool kapandi = false;
    const QMetaObject::Connection c = QObject::connect(&d, &QDialog::finished, [&kapandi] { kapandi = true; });
    for (const auto& adim : k.adimlar) {
        adim(d);
        // No further steps run once the window is closed or destroyed.
        if (!p || kapandi)
            break;
    }
    if (!p)
        return k.sonuc.value_or(QDialog::Rejected);
    // The lambda holds a reference to a local, so it must be disconnected before this function
    // returns and a later finished() is emitted.
    QObject::disconnect(c);
    if (!kapandi)
        d.done(k.sonuc.value_or(QDialog::Rejected));
    return d.result();
}

// Shows the window modally; the steps run from inside its event loop.
int gercektenCalistir(QDialog& d, Kayit& k)
{
    struct Durum {
        bool surerken = true;
        bool kapandi = false;
        QTimer bekci;
    };
    // Shared because the queued call and the finished() lambda both capture it by value and may
    // run after this frame has changed; the watchdog timer lives inside it.
    auto durum = std::make_shared<Durum>();
    QPointer<QDialog> p(&d);
    durum->bekci.setSingleShot(true);
    // When the time limit runs out, the test fails and the dialog, if it still exists, is
    // rejected.
    QObject::connect(&durum->bekci, &QTimer::timeout, [p, tarif = k.tarif, sure = k.sureMs, yer = k.yer] {
        diyalog_ic::basarisiz(QStringLiteral("%1 still open %2 ms after its steps").arg(tarif).arg(sure), yer);
        if (p)
            p->done(QDialog::Rejected);
    });
    QObject::connect(&d, &QDialog::finished, &d, [durum] { durum->kapandi = true; });
    // Posted now, delivered once exec() has shown the window and runs its loop.
    QMetaObject::invokeMethod(
        &d,
        [durum, p, adimlar = k.adimlar, sonuc = k.sonuc, sure = k.sureMs] {
            // If exec() returned before the posted call ran, the steps are skipped.
            if (!durum->surerken)
                return;
            for (const auto& adim : adimlar) {
                if (!p || durum->kapandi)
                    return;
                adim(*p);
            }
            if (!p || durum->kapandi)
                return;
            // With a result code, the window is closed with it; without one, only the time limit
            // starts and the window is left to close itself.
            if (sonuc)
                p->done(*sonuc);
            else
                durum->bekci.start(sure);
        },
        Qt::QueuedConnection);
    const int sonuc = d.exec();
    // After exec() returns, the flag and the stopped timer keep a late call or a late timeout from
    // acting on a finished scenario.
    durum->surerken = false;
    durum->bekci.stop();
    return sonuc;
}

} // namespace

DiyalogSenaryosu::DiyalogSenaryosu(std::source_location yer) : m_yer(yer)
{
    // The answerer replaced here is kept so that nested scenarios hand control back in order.
    m_onceki = zelvar::setDiyalogCevaplayici([this](QDialog& d) { return cevapla(d); });
}

DiyalogSenaryosu::~DiyalogSenaryosu()
{
    zelvar::setDiyalogCevaplayici(std::move(m_onceki));
    // Runs after the previous answerer is restored and fails once for each window that never came.
    bitti();
}

Kayit& DiyalogSenaryosu::ekle(QString tarif, std::function<bool(QDialog&)> uyar, const std::source_location& yer)
{
    // Adding at the end of a deque keeps references to earlier elements valid, so a Beklenti still
    // holding one survives later additions.
    Kayit& k = m_sira.emplace_back();
    k.tarif = std::move(tarif);
    k.uyar = std::move(uyar);
    k.yer = yer;
    return k;
}

Beklenti<QDialog> DiyalogSenaryosu::pencere(const QString& sinifVeyaAd, std::function<void(QDialog&)> eylem,
                                            std::source_location yer)
{
    // inherits() takes a const char*, so the name is converted to Latin-1 once, outside the
    // matcher.
    const QByteArray sinif = sinifVeyaAd.toLatin1();
    Kayit& k = ekle(
        sinifVeyaAd,
        [sinif, sinifVeyaAd](QDialog& d) { return d.inherits(sinif.constData()) || d.objectName() == sinifVeyaAd; },
        yer);
    Beklenti<QDialog> b(k);
    if (eylem)
        b.yap(std::move(eylem));
    return b;
}

Beklenti<QMessageBox> DiyalogSenaryosu::mesaj(const QString& metin, std::source_location yer)
{
    // Both sides are normalized, so "a\r\nb" matches a box whose text is "a\nb".
    const QString beklenen = diyalog_ic::duz(metin);
    return Beklenti<QMessageBox>(ekle(
        QStringLiteral("message box saying \"%1\"").arg(beklenen),
        [beklenen](QDialog& d) {
            const auto* k = qobject_cast<QMessageBox*>(&d);
            return k && diyalog_ic::duz(k->text()) == beklenen;
        },
        yer));
}

Beklenti<QMessageBox> DiyalogSenaryosu::mesaj(const QRegularExpression& desen, std::source_location yer)
{
    return Beklenti<QMessageBox>(ekle(
        QStringLiteral("message box matching /%1/").arg(desen.pattern()),
        [desen](QDialog& d) {
            const auto* k = qobject_cast<QMessageBox*>(&d);
            // match() is unanchored, so the pattern may match anywhere in the text unless the
            // pattern itself anchors it.
            return k && desen.match(k->text()).hasMatch();
        },
        yer));
}

Beklenti<QFileDialog> DiyalogSenaryosu::dosya(const QString& yol, std::source_location yer)
{
    Beklenti<QFileDialog> b(ekle(
        yol.isEmpty() ? QStringLiteral("file picker, cancelled")
                      : QStringLiteral("file picker choosing \"%1\"").arg(yol),
        [](QDialog& d) { return qobject_cast<QFileDialog*>(&d) != nullptr; }, yer));
    if (!yol.isEmpty())
        b.yap([yol](QFileDialog& f) { f.selectFile(yol); });
    // An empty path gives a Rejected picker with no steps; otherwise the file is selected and the
    // picker is Accepted.
    b.sonuc(yol.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
    return b;
}

bool DiyalogSenaryosu::bitti()
{
    // Taken before the queue is drained, so the result reflects the state on entry.
    const bool hepsi = m_sira.empty();
    while (!m_sira.empty()) {
        // The entry is moved out and popped before reporting, so the queue ends empty.
        const Kayit k = std::move(m_sira.front());
        m_sira.pop_front();
        diyalog_ic::basarisiz(QStringLiteral("Expected window never came: %1").arg(k.tarif), k.yer);
    }
    return hepsi;
}

int DiyalogSenaryosu::cevapla(QDialog& d)
{
    // A window with nothing queued is rejected, and the failure points at where the scenario was
    // made.
    if (m_sira.empty()) {
        diyalog_ic::basarisiz(
            QStringLiteral("Unexpected window: %1 (no window was expected)").arg(diyalog_ic::tarif(d)), m_yer);
        return QDialog::Rejected;
    }
    // The head is popped before it is checked, so a mismatched window uses up that expectation and
    // the next window is compared with the next one.
    Kayit k = std::move(m_sira.front());
    m_sira.pop_front();
    // The title is checked only when baslik() was set.
    if (!k.uyar(d) || (k.baslik && d.windowTitle() != *k.baslik)) {
        diyalog_ic::basarisiz(
            QStringLiteral("Unexpected window: %1, where %2 was expected").arg(diyalog_ic::tarif(d), k.tarif), k.yer);
        return QDialog::Rejected;
    }
    ++m_cevaplanan;
    // The count rises only for windows that passed the checks.
    return k.gercek ? gercektenCalistir(d, k) : gizliCalistir(d, k);
}
