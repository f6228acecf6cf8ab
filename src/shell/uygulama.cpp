#include "uygulama.h"

#include "anaform.h"
#include "platform/surec.h"
#include "widgets/dosyapenceresi.h"
#include "widgets/odakcercevesi.h"
#include "widgets/sekmeboyayici.h"

#include <QApplication>
#include <QStyleFactory>

namespace zelvar
{

void temaUygula()
{
    // The tab painter wraps the base style, so every tab row of the program draws counters;
    // the focus frame lies between them.
    sekmeBoyayicisiniKur(new OdakCercevesi(QStyleFactory::create(QStringLiteral("Fusion"))));
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Highlight, QColor(210, 240, 249));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Window, QColor(236, 240, 245));
    QApplication::setPalette(p);
}

int uygulamaCalistir(int argc, char** argv)
{
    // No GL set-up here for the embedded browser: a shared GL context costs as much as the rest
    // of the start, so the browser's loader makes it when a page is first shown (tarayici.h).
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("zelvarotomotiv"));
    QApplication::setApplicationName(QStringLiteral("Zelvar Otomotiv B2B Programı"));
    temaUygula();
    // Qt's own windows and buttons (file windows, Yes/No) in Turkish like the rest.
    QtCevirileriniYukle(app);

    auto* anaPencere = new TForm1; // lives for the whole run; the process ends without tearing it down
    if (!anaPencere->FormCreate()) {
        ProgramiSonlandir(0);
        return 0;
    }
    anaPencere->showMaximized();
    return app.exec();
}

} // namespace zelvar
