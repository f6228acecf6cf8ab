// The web engine behind the program's embedded browser (widgets/tarayici.h), built as a plugin
// that the program loads when it first shows a web page. It is the only part of the program
// that links the engine, and it shares nothing with the program but the interfaces.

#include "widgets/tarayicimotoru.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace zelvar
{

namespace
{

class WebGorunumu : public QWebEngineView, public TarayiciGorunumu
{
public:
    explicit WebGorunumu(QWidget* ust) : QWebEngineView(ust) {}

    QWidget* widget() override { return this; }
    void adresAc(const QUrl& adres) override { setUrl(adres); }
    QUrl adres() const override { return url(); }
    void metinIste(std::function<void(const QString&)> cevap) override { page()->toPlainText(std::move(cevap)); }
    void yuklenince(std::function<void(bool)> bildir) override
    {
        connect(this, &QWebEngineView::loadFinished, this, std::move(bildir));
    }
};

} // namespace

class WebMotoru : public QObject, public TarayiciMotoru
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZELVAR_TARAYICI_MOTORU_IID)
    Q_INTERFACES(zelvar::TarayiciMotoru)

public:
    TarayiciGorunumu* gorunumOlustur(QWidget* ust) override { return new WebGorunumu(ust); }
};

} // namespace zelvar

#include "webmotoru.moc"
