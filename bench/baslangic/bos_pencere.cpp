// The yardstick of the start-up benchmark: the smallest Qt Widgets program with a dialog of a
// few controls, shown modally as the sign-in window is.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog pencere;
    pencere.setWindowTitle(QStringLiteral("Boş pencere"));
    auto* dikey = new QVBoxLayout(&pencere);
    dikey->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı:"), &pencere));
    dikey->addWidget(new QLineEdit(&pencere));
    dikey->addWidget(new QPushButton(QStringLiteral("Giriş"), &pencere));
    return pencere.exec();
}
