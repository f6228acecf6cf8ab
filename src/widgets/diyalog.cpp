#include "widgets/diyalog.h"

#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include <memory>
#include <mutex>

namespace zelvar
{

namespace
{

std::mutex g_kilit;
DiyalogCevaplayici g_cevaplayici;

DiyalogCevaplayici cevaplayici()
{
    std::lock_guard<std::mutex> k(g_kilit);
    return g_cevaplayici;
}

// Moves the window over the centre of its owner's window when it is first shown, within the
// owner's screen. Done at the show, when the window has its size; Qt's own placement guesses
// the frame and leaves placing to the window manager on some desktops (without one a window
// then sits in the screen's corner).
class Ortalayici : public QObject
{
public:
    explicit Ortalayici(QDialog& pencere) : QObject(&pencere) { pencere.installEventFilter(this); }

    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() == QEvent::Show && !olay->spontaneous()) {
            ortala(static_cast<QDialog&>(*static_cast<QWidget*>(nesne)));
            nesne->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    static void ortala(QDialog& pencere)
    {
        // A window its own code placed stays there.
        QWidget* sahip = pencere.parentWidget();
        if (!sahip || pencere.testAttribute(Qt::WA_Moved))
            return;
        sahip = sahip->window();
        if (!sahip->isVisible())
            return;
        // The window's frame is not there before it is shown: the owner's stands in for it.
        const QRect sahipCercevesi = sahip->frameGeometry();
        const QSize kenar = sahipCercevesi.size() - sahip->size();
        QRect r(QPoint(0, 0), pencere.size() + kenar);
        r.moveCenter(sahipCercevesi.center());
        if (const QScreen* ekran = sahip->screen()) {
            const QRect alan = ekran->availableGeometry();
            if (r.right() > alan.right())
                r.moveRight(alan.right());
            if (r.bottom() > alan.bottom())
                r.moveBottom(alan.bottom());
            if (r.left() < alan.left())
                r.moveLeft(alan.left());
            if (r.top() < alan.top())
                r.moveTop(alan.top());
        }
        pencere.move(r.topLeft());
    }
};

// Message boxes size themselves while being shown and file pickers may be the desktop's own:
// both are left to Qt.
void ortalanarakAcilsin(QDialog& pencere)
{
    if (qobject_cast<QMessageBox*>(&pencere) || qobject_cast<QFileDialog*>(&pencere))
        return;
    // Once, however often the window is run.
    if (pencere.property("zelvarOrtalanir").toBool())
        return;
    pencere.setProperty("zelvarOrtalanir", true);
    new Ortalayici(pencere);
}

} // namespace

int DiyalogCalistir(QDialog& pencere)
{
    ortalanarakAcilsin(pencere);
    if (const DiyalogCevaplayici c = cevaplayici())
        return c(pencere);
    return pencere.exec();
}

void DiyalogAc(QDialog& pencere, std::function<void(int sonuc)> bitince)
{
    // Called once, whichever comes first: the window's own end or a test's answer.
    auto kalan = std::make_shared<std::function<void(int)>>(std::move(bitince));
    auto bitir = [kalan](int sonuc) {
        if (!*kalan)
            return;
        const std::function<void(int)> f = std::exchange(*kalan, {});
        f(sonuc);
    };
    QObject::connect(&pencere, &QDialog::finished, &pencere, bitir, Qt::SingleShotConnection);
    ortalanarakAcilsin(pencere);
    if (const DiyalogCevaplayici c = cevaplayici()) {
        const int sonuc = c(pencere);
        bitir(sonuc);
        return;
    }
    pencere.open();
}

DiyalogCevaplayici setDiyalogCevaplayici(DiyalogCevaplayici yeni)
{
    std::lock_guard<std::mutex> k(g_kilit);
    return std::exchange(g_cevaplayici, std::move(yeni));
}

} // namespace zelvar
